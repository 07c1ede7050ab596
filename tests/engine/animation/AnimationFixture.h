#pragma once
// A player with a fixed frame step, a scene, and controllers read from JSON
// text, for the animation tests; `Listener` answers animation events and
// writes each into a shared journal as "<object>:<function>(<parameter>)".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"

namespace AnimationTest {

class Listener : public Engine::MonoBehaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  bool noteLateUpdates = false;

  void LateUpdate() override {
    if (noteLateUpdates)
      journal->push_back("late y=" + std::to_string(static_cast<int>(transform()->localPosition().y * 100 + 0.5f)));
  }

  void Listen(const std::string& function) {
    AddMessageHandler(function, [this, function](const Reflect::Variant& p) {
      std::string text = p.Kind() == Reflect::VariantKind::String ? p.AsString()
                         : p.Kind() == Reflect::VariantKind::Float ? std::to_string(p.AsFloat())
                         : p.Kind() == Reflect::VariantKind::Int   ? std::to_string(p.AsInt())
                                                                   : "";
      journal->push_back(gameObject()->name() + ":" + function + "(" + text + ")");
    });
  }
};

// A looping one-second walk with steps at a quarter and three quarters, a
// non-looping jump with a start event, moving the object's y and a child's x.
inline const char* kController = R"({
  "name": "Hero",
  "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 0}],
  "clips": [
    {"name": "Walk", "loop": true, "length": 1,
     "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
                {"path": "Arm", "property": "localPosition.x", "keys": [[0, 0], [1, 2]]}],
     "events": [{"time": 0.75, "functionName": "Step", "stringParameter": "right"},
                {"time": 0.25, "functionName": "Step", "stringParameter": "left"}]},
    {"name": "Jump", "length": 0.5,
     "curves": [{"property": "localPosition.y", "keys": [[0, 5], [0.5, 5]]}],
     "events": [{"time": 0, "functionName": "Start", "intParameter": 7}]}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Walk",
              "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Jump", "clip": "Jump"}],
              "transitions": [{"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
                              {"from": "Jump", "to": "Walk", "exitTime": 1}]}]
})";

class AnimationFixture : public testing::Test {
 protected:
  void SetUp() override {
    player_ = std::make_unique<Engine::Player>(Engine::PlayerOptions{.fixedDt = 0.1, .unpaced = true});
    Engine::SceneManager::CreateScene("animation test");
    controller_ = Engine::RuntimeAnimatorController::Parse(kController, "Hero.controller");
  }
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    player_.reset();
  }

  // An object "hero" with a child "Arm", an animator playing the controller
  // and a listener for `functions`.
  Engine::Animator* MakeHero(std::vector<std::string> functions = {"Step", "Start"}, const std::string& name = "hero") {
    auto* hero = new Engine::GameObject(name);
    auto* arm = new Engine::GameObject("Arm");
    arm->transform()->SetParent(hero->transform(), false);
    auto* listener = hero->AddComponent<Listener>();
    listener->journal = &journal_;
    for (const auto& f : functions) listener->Listen(f);
    auto* animator = hero->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller_.get());
    return animator;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) player_->RunFrame();
  }

  std::unique_ptr<Engine::Player> player_;
  std::unique_ptr<Engine::RuntimeAnimatorController> controller_;
  std::vector<std::string> journal_;
};

}  // namespace AnimationTest
