/*
 * Builds a small running game in code and writes the content that its forms load. SetUp puts the
 * framework's components on one object, runs a frame and then starts Lua. The writers turn names
 * into JSON files in the temp folder, while AddScript puts code straight into the Lua component. A
 * package comes before its form, because the asset names that WritePackage returns become the
 * form's dependencies.
 */
#include "UIFormFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/timer/TimerComponent.h"
#include "support/PlayerFrames.h"
#include "uikit/FontManager.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {

// The member pointers are null until this has run, so a derived SetUp calls it first. The frame
// before InitLua gives the new components their start.
void UIFormFixture::SetUp() {
  Engine::SceneManager::CreateScene("Start");
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
  framework->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
  framework->AddComponent<Framework::EventComponent>();
  ui = framework->AddComponent<Framework::UIComponent>();
  for (auto [group, depth] : {std::pair{"Package", 0}, {"Main", 100}, {"UI", 200}}) ui->AddUIGroup(group, depth);
  entities = framework->AddComponent<Framework::EntityComponent>();
  for (const char* group : {"Effect", "Role"}) entities->AddEntityGroup(group, 60, 8, 60, 0);
  lua = framework->AddComponent<LuaComponent>();
  framework->AddComponent<TimerComponent>();
  packages = framework->AddComponent<UIPackageManager>();
  (new Engine::GameObject("ClientApp"))->AddComponent<ClientApp>();
  player.RunFrame();
  lua->InitLua();
}

// The stage, the packages and the fonts are static state that would outlive the fixture and leak
// into the next test. The stage goes first, while the packages its objects came from still exist.
void UIFormFixture::TearDown() {
  UIKit::Stage::Shutdown();
  UIKit::UIPackage::RemoveAllPackages();
  UIKit::FontManager::Clear();
}

std::vector<std::string> UIFormFixture::WritePackage(const std::string& name) {
  // Children refer to items by id and not by name: "panel" has src "c1", which is the component
  // Panel. Main and Panel each have a transition "t0", and each moves a graph of its own
  // component.
  return WritePackage(name, R"([
      {"id": "s0", "name": "click", "type": "sound", "file": "click.wav"},
      {"id": "i0", "name": "pic", "type": "image", "atlas": "a0", "rect": [0, 0, 4, 4]},
      {"id": "c1", "name": "Panel", "type": "component", "size": [100, 50],
       "children": [{"type": "graph", "name": "slot", "size": [10, 10]}, {"type": "image", "name": "icon", "src": "i0"}],
       "transitions": [{"name": "t0", "items": [
         {"target": "slot", "property": "xy", "duration": 1, "from": [0, 0], "to": [40, 0], "ease": "linear"}]}]},
      {"id": "c0", "name": "Main", "type": "component", "size": [200, 100],
       "children": [{"type": "text", "name": "title", "text": "hello"},
                    {"type": "component", "name": "panel", "src": "c1"},
                    {"type": "graph", "name": "dot", "size": [4, 4]}],
       "transitions": [{"name": "t0", "items": [
         {"target": "dot", "property": "xy", "duration": 1, "from": [0, 0], "to": [40, 0], "ease": "linear"}]}]}])");
}

// For "Svc" this writes Svc_fui.bytes and Svc_atlas0.png in the folder Svc, with the package id
// "id_Svc". The items are pasted in as they are, so they must be a valid JSON array, and images in
// them use atlas "a0", 8 by 8 texels.
std::vector<std::string> UIFormFixture::WritePackage(const std::string& name, const std::string& items) {
  const std::string folder = "Assets/Game/BuildResources/UI/" + name + "/";
  temp.Write(folder + name + "_fui.bytes", R"({"package": ")" + name + R"(", "id": "id_)" + name + R"(",
    "atlases": [{"id": "a0", "file": ")" + name + R"(_atlas0.png"}], "items": )" + items + "}");
  Engine::Texture2D atlas(8, 8);
  const Reflect::Bytes png = atlas.EncodeToPNG();
  temp.Write(folder + name + "_atlas0.png", std::string(png.begin(), png.end()));
  return {folder + name + "_fui.bytes", folder + name + "_atlas0.png"};
}

// Writes the package again with the default items. A package with items of its own therefore needs
// WriteFormOver, or its description would be replaced.
void UIFormFixture::WriteForm(const std::string& form, const std::string& package, const std::string& logic) {
  WriteFormOver(form, package, WritePackage(package), logic);
}

void UIFormFixture::WriteFormOver(const std::string& form, const std::string& package,
                                  const std::vector<std::string>& files, const std::string& logic) {
  std::string depends;
  // Two files a and b become "a", "b", with the comma put before each one but the first. No files
  // give an empty Depends array.
  for (const std::string& file : files) depends += (depends.empty() ? "\"" : ", \"") + file + "\"";
  temp.Write("Assets/Game/BuildResources/UI/Prefabs/" + form + ".prefab",
             R"({"name": ")" + form + R"(", "components": [
               {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": ")" + package + R"(", "Depends": [)" +
                 depends + R"(]}})" + (logic.empty() ? "" : R"(, {"type": ")" + logic + R"("})") + "]}");
}

void UIFormFixture::AddScript(const std::string& fn, const std::string& code) {
  std::string path = fn;
  std::replace(path.begin(), path.end(), '.', '/');
  // The name "ui.plain" becomes "ui/plain" before it is made into a script path.
  lua->AddScripts(AssetUtility::GetLuaScriptsPath(path), Reflect::Bytes(code.begin(), code.end()));
}

// A failed assertion here returns from Settle only, and the test goes on. The last frame runs even
// when nothing was loading, so a call to Settle moves the game on by at least one frame.
void UIFormFixture::Settle() {
  ASSERT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return ui->GetAllLoadingUIFormSerialIds().empty(); }));
  player.RunFrame();
}

}  // namespace Game::Runtime
