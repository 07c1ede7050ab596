/*
 * Checks that a Lua script can replace the loaded scene in single mode from within its own
 * DoString call and still return a result. The start scene, framework and client root are built by
 * hand, the next scene is written to a temp file, and the script loads it and reports the active
 * scene's name. Afterwards the old objects and the Lua runtime must still work.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "game/core/ClientApp.h"
#include "game/script/LuaComponent.h"
#include "reflect/Handle.h"
#include "support/TempFolder.h"

namespace Game::Runtime {
namespace {

// A script that loads a scene in single mode keeps running: the start scene's
// objects, the script host's among them, outlive the load.
TEST(SingleLoadTest, AScriptsSingleLoadKeepsTheClientObjectsUnderIt) {
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Engine::SceneManager::LoadSceneFromText(R"({"name": "Start"})", "Assets/Game/Start.unity");
  auto* framework = new Engine::GameObject("GameFramework");
  framework->AddComponent<Framework::BaseComponent>();
  framework->AddComponent<Framework::EventComponent>();
  auto* lua = framework->AddComponent<LuaComponent>();
  auto* root = new Engine::GameObject("ClientApp");
  root->AddComponent<ClientApp>();
  player.RunFrame();
  lua->InitLua();
  // Handles tell whether their object still exists, so survival is asserted through them before
  // the raw pointers are used again below.
  const Reflect::Handle<Engine::GameObject> keptFramework(framework), keptRoot(root);

  TestSupport::TempFolder temp;
  const std::string file = (temp.Path() / "Next.unity").string();
  std::ofstream(file) << R"({"name": "Next", "objects": [{"name": "Thing"}]})";
  auto results = lua->Env()->DoString("Engine.SceneManager.LoadScene('" + file +
                                          "', Engine.LoadSceneMode.Single)\n"
                                          "return Engine.SceneManager.GetActiveScene().name",
                                      "test");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].AsString(), "Next");
  // The start scene itself is gone; its framework object lives on in the don't-destroy scene, as
  // checked below.
  EXPECT_EQ(Engine::SceneManager::GetSceneByName("Start"), nullptr);
  ASSERT_FALSE(keptFramework.IsNull());
  ASSERT_FALSE(keptRoot.IsNull());
  EXPECT_EQ(Framework::GameEntry::GetComponent<LuaComponent>(), lua);
  EXPECT_EQ(framework->scene(), Engine::SceneManager::dontDestroyOnLoadScene());
  EXPECT_NE(root->GetComponent<ClientApp>(), nullptr);
  // A frame and a fresh chunk show that the runtime works after the load too, not just to the end
  // of the call that made it.
  player.RunFrame();
  EXPECT_EQ(lua->Env()->DoString("return 1 + 1", "test")[0].AsInt(), 2);
}

}  // namespace
}  // namespace Game::Runtime
