#pragma once
// The native UI forms: screens made from templates built into the
// application, shown before the resource system and the scripts are ready
// (the loading screen, a debug panel). They bypass the framework's UI
// component: no groups, no pooling, no script binding. Forms are numbered
// from 1 and numbers are never reused.
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class UINativeComponent : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(UINativeComponent, Framework::GameFrameworkComponent)
 public:
  // Instantiates the built-in template `uiAssetName` (a path from
  // AssetUtility.GetNativeUIPath) under this object and returns its id.
  // Throws std::invalid_argument when the name is no template or the
  // template's root carries no UINativeLogic; nothing is left behind then.
  int OpenUIForm(const std::string& uiAssetName);
  // Destroys the form `id`; an id not open is ignored.
  void CloseUIForm(int id);

  const std::map<int, Reflect::Handle<Engine::GameObject>>& UIGroup() const { return UIGroup_; }

  static void Bind(Reflect::ClassBuilder<UINativeComponent>& b);

 private:
  std::map<int, Reflect::Handle<Engine::GameObject>> UIGroup_;
  int m_ID = 0;
};

// Registers the native forms and the frame-rate overlay.
void RegisterNativeUITypes();

}  // namespace Game::Runtime
