#pragma once
// The logic of a UI form: a component on the form's object that the UI
// component calls at each step of the form's life. Init runs once per
// instance, when the instance is made; open and close then alternate for as
// long as the instance lives, pooled between a close and the next open. While
// open: pause and resume, cover and reveal, refocus, depth changes and one
// update per frame. The program's form logic derives from this class; each
// override calls the base first, which does the framework's own handling
// (open shows the form's object, close hides it).
#include <any>

#include "engine/core/MonoBehaviour.h"
#include "reflect/ClassBuilder.h"

namespace Framework {

class UIForm;

class UIFormLogic : public Engine::MonoBehaviour {
  REFLECT_CLASS(UIFormLogic, Engine::MonoBehaviour)

 public:
  UIForm* GetUIForm() const { return uiForm_; }
  // Open and not closed since.
  bool Available() const { return available_; }

  virtual void OnInit(const std::any& userData);
  virtual void OnOpen(const std::any& userData);
  virtual void OnClose(const std::any& userData);
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnCover() {}
  virtual void OnReveal() {}
  virtual void OnRefocus(const std::any& userData) { (void)userData; }
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    (void)uiGroupDepth;
    (void)depthInUIGroup;
  }

  static void Bind(Reflect::ClassBuilder<UIFormLogic>& b);

 private:
  friend class UIForm;
  UIForm* uiForm_ = nullptr;
  bool available_ = false;
};

}  // namespace Framework
