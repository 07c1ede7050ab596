#pragma once
// A start scene with what UI forms need (resources in editor mode over a temp
// content folder, events, the UI component with groups "UI", "Main" and
// "Package", entities with groups "Effect" and "Role", the Lua runtime,
// timers, the UI package manager and the application root), one frame in. Content is written as the real client
// reads it: UI packages as a description and an atlas PNG under
// "Assets/Game/BuildResources/UI/<package>/", forms as object templates with a
// UIAssets naming those files, scripts added to the Lua runtime's store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/player/Player.h"
#include "framework/entity/EntityComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/script/LuaComponent.h"
#include "game/ui/UIPackageManager.h"
#include "reflect/Variant.h"
#include "support/TempFolder.h"

namespace Game::Runtime {

class UIFormFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A package whose "Main" component holds a text "title", a component "panel"
  // (with a graph "slot" and a transition "t0") and a graph "dot"; atlas
  // "<name>_atlas0.png". Returns the asset names of its two files.
  std::vector<std::string> WritePackage(const std::string& name);
  // A package of the given items (the "items" array of its description) over
  // the same atlas.
  std::vector<std::string> WritePackage(const std::string& name, const std::string& items);
  // A form template "<form>.prefab" whose UIAssets names the package's files;
  // `logic` is the form logic's registered type (empty: none).
  void WriteForm(const std::string& form, const std::string& package,
                 const std::string& logic = "Game.Runtime.UILogic");
  // The form over a package already written.
  void WriteFormOver(const std::string& form, const std::string& package, const std::vector<std::string>& files,
                     const std::string& logic = "Game.Runtime.UILogic");
  void AddScript(const std::string& fn, const std::string& code);
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }
  // Runs frames until no form is loading.
  void Settle();

  Engine::Player player{Engine::PlayerOptions{0.02, true, 60}};
  TestSupport::TempFolder temp;
  Framework::UIComponent* ui = nullptr;
  Framework::EntityComponent* entities = nullptr;
  UIPackageManager* packages = nullptr;
  LuaComponent* lua = nullptr;
};

}  // namespace Game::Runtime
