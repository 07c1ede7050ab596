#pragma once
// A stack of open UI forms with a depth of its own, owned by the UI component.
// The form on top is neither covered nor paused; every form under it is
// covered, and every form under one opened with pauseCoveredUIForm is paused
// (all of them are when the group itself is paused). Each Refresh tells every
// form what changed for it (cover, reveal, pause, resume) and, when its place
// or the group's depth changed, its depth: the bottom form is 1, the top one
// the number of forms.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"

namespace Framework {

class UIForm;

class UIGroup final : public Reflect::Object {
  REFLECT_CLASS(UIGroup, Reflect::Object)

 public:
  UIGroup(std::string name, int depth, Engine::GameObject* root);
  ~UIGroup() override;

  const std::string& Name() const { return name_; }
  int Depth() const { return depth_; }
  void SetDepth(int depth);
  bool Pause() const { return pause_; }
  void SetPause(bool pause);
  // The object the group's form instances are children of; null once destroyed.
  Engine::GameObject* Root() const { return root_.Get(); }

  int UIFormCount() const { return static_cast<int>(forms_.size()); }
  UIForm* CurrentUIForm() const;
  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  UIForm* GetUIForm(const std::string& assetName) const;
  // Top first.
  std::vector<UIForm*> GetAllUIForms() const;

  // The UI component's side.
  void AddUIForm(UIForm* form);
  void RemoveUIForm(UIForm* form);
  void RefocusUIForm(UIForm* form);
  void Refresh();
  void Update(float elapseSeconds, float realElapseSeconds);

  static void Bind(Reflect::ClassBuilder<UIGroup>& b);

 private:
  struct Info {
    Reflect::Handle<UIForm> form;
    bool paused = false;
    bool covered = false;
  };

  void Refresh(bool depthChanged);
  std::size_t IndexOf(const UIForm* form) const;

  std::string name_;
  int depth_;
  bool pause_ = false;
  Reflect::Handle<Engine::GameObject> root_;
  std::vector<Info> forms_;  // top first
};

}  // namespace Framework
