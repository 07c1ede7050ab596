#pragma once
// The UI component's record of one form instance, a component on the form's
// object: its serial id (new at every open), asset name, group, depth in the
// group and whether it pauses the forms it covers. It passes each life step on
// to the form's logic, the UIFormLogic on the same object, found at init; an
// instance without one is shown and hidden but has no logic to call.
#include <any>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"

namespace Framework {

class UIForm : public Engine::MonoBehaviour {
  REFLECT_CLASS(UIForm, Engine::MonoBehaviour)

 public:
  int SerialId() const { return serialId_; }
  const std::string& UIFormAssetName() const { return assetName_; }
  UIGroup* GetUIGroup() const { return group_.Get(); }
  int DepthInUIGroup() const { return depthInUIGroup_; }
  bool PauseCoveredUIForm() const { return pauseCoveredUIForm_; }
  UIFormLogic* Logic() const { return logic_.Get(); }

  // The life steps, called by the UI component and the group.
  void OnInit(int serialId, const std::string& assetName, UIGroup* group, bool pauseCoveredUIForm, bool isNewInstance,
              const std::any& userData);
  void OnOpen(const std::any& userData);
  void OnClose(const std::any& userData);
  void OnPause();
  void OnResume();
  void OnCover();
  void OnReveal();
  void OnRefocus(const std::any& userData);
  void OnUpdate(float elapseSeconds, float realElapseSeconds);
  void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

  static void Bind(Reflect::ClassBuilder<UIForm>& b);

 private:
  int serialId_ = 0;
  std::string assetName_;
  Reflect::Handle<UIGroup> group_;
  int depthInUIGroup_ = 0;
  bool pauseCoveredUIForm_ = false;
  Reflect::Handle<UIFormLogic> logic_;
};

}  // namespace Framework
