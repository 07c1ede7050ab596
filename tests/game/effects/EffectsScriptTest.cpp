// Scripts reach the colour, particle, tween and hit-feedback helpers.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/EmitManager.h"
#include "game/effects/HurtBone.h"
#include "lua/LuaEnv.h"
#include "lua/ScriptError.h"
#include "support/PlayerFrames.h"
#include "uikit/Stage.h"

namespace {

using Reflect::Variant;

// Gives each test its own Lua environment, in which the global hero refers to an object in a new
// scene. The player advances 0.25 s a frame, so a tween of half a second ends on the second frame.
class EffectsScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(400, 300);
    Engine::SceneManager::CreateScene("script test");
    hero = new Engine::GameObject("hero");
    env.SetGlobal("hero", hero);
  }
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    UIKit::Stage::Shutdown();
  }
  // Hands back only the first value the script returns, or an empty Variant if it returns none.
  // Globals set by one call can be read by later calls in the same test.
  Variant Run(const std::string& code) {
    auto results = env.DoString(code, "effects");
    return results.empty() ? Variant() : results[0];
  }

  Engine::Player player{{.fixedDt = 0.25, .unpaced = true}};
  Engine::GameObject* hero = nullptr;
  Lua::LuaEnv env;
};

TEST_F(EffectsScriptTest, ColoursAndParticleLengthsAndTheirErrors) {
  EXPECT_NEAR(Run("return Game.Runtime.ColorUtility.HexToColor('#0E0E7B').b").AsFloat(), 123 / 255.0, 1e-6);
  EXPECT_NEAR(Run("return Game.Runtime.ColorUtility.HexToColor('FF000080').a").AsFloat(), 128 / 255.0, 1e-6);
  // The hero has no particle system, which gives a length of 0 and not an error.
  EXPECT_EQ(Run("return Game.Runtime.ParticleUtility.ParticleSystemLength(hero.transform)").AsFloat(), 0);
  try {
    Run("Game.Runtime.ColorUtility.HexToColor('#0E0')");
    ADD_FAILURE() << "a short colour was accepted";
  } catch (const Lua::ScriptError& e) {
    // The exception thrown in C++ arrives as a ScriptError. The test looks for the original
    // message inside the text, since the script layer may add its own words around it.
    EXPECT_NE(std::string(e.what()).find("HexToColor: '#0E0' has fewer than six hexadecimal digits"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(EffectsScriptTest, TweensCallBackIntoTheScript) {
  // The counters are globals so that the checks below can read them. The second tween has nil for
  // both callbacks and must run without them. The move covers 4 units at speed 8, which takes 0.5
  // s.
  Run(R"(
    seen, done = {}, 0
    Game.Runtime.TweenUtility.TweenFloatValue(1, function(v) seen[#seen + 1] = v end, 2, 0.5,
                                              function() done = done + 1 end)
    Game.Runtime.TweenUtility.TweenFloatValue(0, nil, 1, 0.5, nil)
    moves = 0
    Game.Runtime.TweenUtility.TweenMove(hero.transform, function(t) moves = moves + 1 end,
                                        Engine.Vector3(0, 0, 4), 8, nil)
  )");
  // One frame more than the tweens need. The values seen are 1.5 at 0.25 s and 2 at 0.5 s, and the
  // third frame must not add another call.
  TestSupport::PlayerFrames::Run(player, 3);
  EXPECT_EQ(Run("return #seen").AsInt(), 2);
  EXPECT_DOUBLE_EQ(Run("return seen[1]").AsFloat(), 1.5);
  EXPECT_EQ(Run("return done").AsInt(), 1);
  EXPECT_EQ(Run("return moves").AsInt(), 2);
  EXPECT_FLOAT_EQ(hero->transform()->position().z, 4);
}

TEST_F(EffectsScriptTest, ScriptsEmitNumbersAndSwingBones) {
  auto* cam = new Engine::GameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Engine::Camera>();
  // The manager has to exist before the script runs, because the script reaches it through inst.
  auto* manager = (new Engine::GameObject("GameFramework"))->AddComponent<Game::Runtime::EmitManager>();
  auto* bone = hero->AddComponent<Game::Runtime::HurtBone>();
  Run(R"(
    local emit = Game.Runtime.EmitManager.inst
    emit:Emit(hero.transform, 0, "-25", true)
    local bone = hero:GetComponent("HurtBone")
    bone.angelMax = 0.5
    bone:Hurt()
  )");
  EXPECT_EQ(manager->view()->numChildren(), 1);
  // Hurt leaves the drag at the limit the script has just written, 0.5.
  EXPECT_FLOAT_EQ(bone->angelDrag, 0.5f);
  EXPECT_EQ(Run("return Game.Runtime.EmitManager.inst.FontSize").AsInt(), 20);
}

}  // namespace
