// What scripts do with animators, clips, particle systems and directors.
#include <memory>

#include "LuaFixture.h"
#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"

namespace {

// Gives scripts the Engine types and a scene to create objects in. The types are registered first
// and the environment is then created anew, so that scripts run in one made with those types
// known.
class AnimationScripts : public LuaFixture {
 protected:
  AnimationScripts() {
    Engine::RegisterTypes();
    env = std::make_unique<Lua::LuaEnv>();
    Engine::SceneManager::CreateScene("scripts");
  }
  // Runs before the members of the base class are destroyed, so the scene's objects go while the
  // Lua environment that refers to them is still there.
  ~AnimationScripts() override { Engine::SceneManager::UnloadAll(); }

  void SetObject(const char* name, Engine::Object* object) {
    env->SetGlobal(name, Reflect::Variant::FromObject(object));
  }

  Engine::Player player_{Engine::PlayerOptions{.fixedDt = 0.1, .unpaced = true}};
};

// A state's full path is the layer name and the state name joined by a dot, here "Base
// Layer.Idle"; the short name is the state alone.
TEST_F(AnimationScripts, ScriptsComputeTheStateHashesAndReplaceAClipsEvents) {
  auto controller = Engine::RuntimeAnimatorController::Parse(R"({
    "clips": [{"name": "Idle", "loop": true, "length": 1, "events": [{"time": 0.5, "functionName": "Old"}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                                             "Idle.controller");
  auto* animator = (new Engine::GameObject("hero"))->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(controller.get());
  SetObject("animator", animator);
  EXPECT_TRUE(Run(R"(
    local info = animator:GetCurrentAnimatorStateInfo(0)
    return info.fullPathHash == Engine.Animator.StringToHash('Base Layer.Idle')
       and info.shortNameHash == Engine.Animator.StringToHash('Idle') and info:IsName('Idle'))")
                  .AsBool());
  Run(R"(
    for _, clip in ipairs(animator.runtimeAnimatorController.animationClips) do
      local e = Engine.AnimationEvent()
      e.time = 0
      e.functionName = 'OnAnimStart'
      e.stringParameter = clip.name
      clip.events = { e }
    end)");
  // Read through the controller, not the animator, to show that the script changed the clip
  // itself. A size of 1 means that the new list replaced "Old"; appending would have given 2.
  const auto& events = controller->animationClips()[0]->events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->functionName, "OnAnimStart");
  EXPECT_EQ(events[0]->stringParameter, "Idle");
  // Lists are one-based in scripts, so [1] is the clip that C++ has at index 0.
  EXPECT_EQ(Run("return animator:GetCurrentAnimatorClipInfo(0)[1].clip.name").AsString(), "Idle");
}

// ps.main and ps.emission must refer to the system's own modules: if they were copies, these
// writes would be lost. With the emission rate at 0, the 3 particles counted come from Emit.
TEST_F(AnimationScripts, ModulesWriteThroughToTheirSystem) {
  auto* ps = (new Engine::GameObject("fx"))->AddComponent<Engine::ParticleSystem>();
  SetObject("ps", ps);
  Run(R"(
    ps.main.startColor = Engine.Color(1, 0, 0, 1)
    ps.main.loop = false
    ps.emission.rateOverTime = 0
    ps:Emit(3))");
  EXPECT_EQ(ps->main()->startColor, Engine::Color::red());
  EXPECT_FALSE(ps->main()->loop);
  EXPECT_EQ(Run("return ps.particleCount").AsInt(), 3);
}

// The output's sourceObject is the track itself, so a binding made by a script is found again from
// C++ under the track's pointer. "Shake" is passed over and must stay unbound.
TEST_F(AnimationScripts, ScriptsBindADirectorsOutputByStreamName) {
  auto timeline = Engine::TimelineAsset::Parse(R"({"tracks": [{"name": "Shake"}, {"name": "Roar"}]})", "t.playable");
  auto* director = (new Engine::GameObject("director"))->AddComponent<Engine::PlayableDirector>();
  director->SetPlayableAsset(timeline.get());
  auto* camera = new Engine::GameObject("Main Camera");
  SetObject("director", director);
  SetObject("camera", camera);
  Run(R"(
    for _, output in ipairs(director.playableAsset.outputs) do
      if output.streamName == 'Roar' then director:SetGenericBinding(output.sourceObject, camera) break end
    end)");
  EXPECT_EQ(director->GetGenericBinding(timeline->tracks()[1].get()), camera);
  EXPECT_EQ(director->GetGenericBinding(timeline->tracks()[0].get()), nullptr);
}

}  // namespace
