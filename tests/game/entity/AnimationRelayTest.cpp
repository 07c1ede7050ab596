/*
 * Checks two helper components that sit beside an animator. One replaces the events of the clips
 * in the animator's controller with a notice at the start of each clip and passes that notice to a
 * callback. The other rewinds to the first animation when its object is deactivated and activated
 * again. The clips belong to the controller, so a change to them reaches every animator that
 * shares it, and the tests use two animators on one controller to show this.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/entity/ActiveRePlayAnim.h"
#include "game/entity/AnimationCallBack.h"

namespace Game::Runtime {
namespace {

using testing::ElementsAre;

// A looping one-second "Walk" with an authored step event, and a "Wave".
const char* kController = R"({
  "name": "Relay",
  "clips": [
    {"name": "Walk", "loop": true, "length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}],
     "events": [{"time": 0.25, "functionName": "Step"}]},
    {"name": "Wave", "loop": true, "length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Walk",
              "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Wave", "clip": "Wave"}]}]
})";

class AnimationRelayTest : public testing::Test {
 protected:
  AnimationRelayTest() {
    Engine::SceneManager::CreateScene("Test");
    // The controller is parsed anew for each test, because the relay edits its clips in place and
    // the edits would otherwise carry over.
    controller = Engine::RuntimeAnimatorController::Parse(kController, "Relay.controller");
  }
  Engine::Animator* makeAnimated(const std::string& name) {
    auto* object = new Engine::GameObject(name);
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    return animator;
  }

  Engine::Player player{{.fixedDt = 0.1, .unpaced = true}};
  std::unique_ptr<Engine::RuntimeAnimatorController> controller;
};

TEST_F(AnimationRelayTest, AnimationCallBackReplacesTheClipsEventsWithAStartNoticeForEveryObjectOfTheClip) {
  Engine::Animator* first = makeAnimated("first");
  Engine::Animator* second = makeAnimated("second");
  auto* relay = first->gameObject()->AddComponent<AnimationCallBack>();
  for (Engine::AnimationClip* clip : controller->animationClips()) {
    // Walk began with one authored event and Wave with none. Both now hold exactly one, at time 0
    // and carrying the clip's own name, so the authored "Step" was removed and not merely joined.
    ASSERT_EQ(clip->events().size(), 1u) << clip->name();
    EXPECT_EQ(clip->events()[0]->functionName, "OnAnimStart");
    EXPECT_EQ(clip->events()[0]->stringParameter, clip->name());
    EXPECT_EQ(clip->events()[0]->time, 0);
  }
  std::vector<std::string> starts;
  relay->animStartCallback = [&](Engine::GameObject* object, const std::string& anim) {
    starts.push_back(object->name() + " " + anim);
  };
  first->Update(0.1f);
  // Wave starts from 0, so the next update passes over the notice at its beginning and reports the
  // clip.
  first->Play("Wave", 0, 0);
  first->Update(0.1f);
  // The second animator plays the same edited Walk clip. Its notice finds no relay on that object
  // and must not end up in the first object's callback, which is why the list holds two entries
  // and not three.
  second->Update(0.5f);  // the authored step is gone for it too, and it has no relay of its own
  EXPECT_THAT(starts, ElementsAre("first Walk", "first Wave"));
}

TEST_F(AnimationRelayTest, AnimationCallBackWithoutAControllerChangesNothing) {
  auto* object = new Engine::GameObject("plain");
  object->AddComponent<Engine::Animator>();
  object->AddComponent<AnimationCallBack>();
  // The plain object's animator was given no controller, so there are no clips to edit, and the
  // parsed one still has its authored event.
  EXPECT_EQ(controller->animationClips()[0]->events()[0]->functionName, "Step");
}

TEST_F(AnimationRelayTest, DeactivatingHalfwayRewindsTheFirstAnimationForTheNextActivation) {
  Engine::Animator* animator = makeAnimated("dancer");
  auto* rewind = animator->gameObject()->AddComponent<ActiveRePlayAnim>();
  player.RunFrame();
  // The test never sets this name; the component has taken it from the running state by the end of
  // the first frame.
  EXPECT_EQ(rewind->first_animationName, "Walk");
  for (int i = 0; i < 5; ++i) player.RunFrame();
  // About half of the one-second clip has played by now, so the 0 checked below must come from a
  // rewind and not from a clip that never moved.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  // No frame runs after the toggle, so the rewind has to be complete as soon as the object is
  // active again.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

}  // namespace
}  // namespace Game::Runtime
