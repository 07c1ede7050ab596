/*
 * Checks when a clip's events reach the handlers on the animated object, and in what order. The
 * tests make a hero with the fixture, move its animator by Update(dt) or by player frames of 0.1
 * s, and compare the shared journal. Most rely on the Walk clip, which loops each second with
 * steps at 0.25 and 0.75. The rest cover replaced events, unanswered messages and a handler that
 * destroys its own object.
 */
#include <gmock/gmock.h>

#include "AnimationFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "support/LogCapture.h"

namespace AnimationTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnimatorEvents : public AnimationFixture {};

TEST_F(AnimatorEvents, EachEventOnceEachTimeThePlayheadPassesIt) {
  struct Case {
    const char* what;
    std::vector<float> updates;
    std::vector<std::string> expected;
  };
  // A step covers the times after its start up to and including its end. So 0.25 and then 0.5 give
  // left and right once each, though both steps end exactly on an event. A step of 2.5 passes
  // 0.25, 0.75, 1.25, 1.75 and 2.25, which makes five.
  const std::vector<Case> cases = {
      {"frames across the loop's wrap", {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f},
       {"hero:Step(left)", "hero:Step(right)", "hero:Step(left)"}},
      {"one step over both events", {0.8f}, {"hero:Step(left)", "hero:Step(right)"}},
      {"one step over several loops", {2.5f},
       {"hero:Step(left)", "hero:Step(right)", "hero:Step(left)", "hero:Step(right)", "hero:Step(left)"}},
      {"a step ending on an event, then one past it", {0.25f, 0.5f}, {"hero:Step(left)", "hero:Step(right)"}},
      {"no time", {0, 0}, {}},
  };
  for (const Case& c : cases) {
    journal_.clear();
    // A new hero for each row starts its playhead at 0; the row before left its own somewhere in
    // the loop.
    Engine::Animator* animator = MakeHero();
    for (float dt : c.updates) animator->Update(dt);
    EXPECT_EQ(journal_, c.expected) << c.what;
    Engine::Object::DestroyImmediate(animator->gameObject());
  }
}

TEST_F(AnimatorEvents, AFrameDeliversItsEventsAfterThePoseAndBeforeLateUpdates) {
  Engine::Animator* animator = MakeHero();
  animator->gameObject()->GetComponent<Listener>()->noteLateUpdates = true;
  RunFrames(2);  // t = 0.2
  // The y curve rises 2 per second to its peak at 0.5 s, so LateUpdate sees 0.2 and 0.4, the pose
  // of its own frame.
  EXPECT_THAT(journal_, ElementsAre("late y=20", "late y=40"));
  journal_.clear();
  RunFrames(1);  // t = 0.3 passes 0.25
  EXPECT_THAT(journal_, ElementsAre("hero:Step(left)", "late y=60"));
  EXPECT_NEAR(animator->transform()->localPosition().y, 0.6f, 1e-4);
  EXPECT_NEAR(animator->transform()->Find("Arm")->localPosition().x, 0.6f, 1e-4);
}

TEST_F(AnimatorEvents, UnscaledAnimatorsMoveOnWhileTheGameIsPaused) {
  Engine::Animator* normal = MakeHero({"Step"}, "normal");
  Engine::Animator* unscaled = MakeHero({"Step"}, "unscaled");
  unscaled->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
  Engine::Time::SetTimeScale(0);
  // Eight frames make 0.8 s of unscaled time, past both steps, while the scaled animator stays at
  // 0.
  RunFrames(8);
  // The scale is shared by the whole program, so it is put back before the checks, for the tests
  // that follow.
  Engine::Time::SetTimeScale(1);
  EXPECT_THAT(journal_, ElementsAre("unscaled:Step(left)", "unscaled:Step(right)"));
  EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4);
}

TEST_F(AnimatorEvents, AnEventAtTheStartComesOnEntryAndAgainAfterEachLoop) {
  // Index 0 is Walk, the first clip in the controller's text. The fixture parses a new controller
  // for each test, so changing its events here does not reach other tests.
  auto* clip = controller_->animationClips()[0];
  auto start = Reflect::MakeRef<Engine::AnimationEvent>();
  start->functionName = "Start";
  start->floatParameter = 1.5f;
  clip->SetEvents({start});
  Engine::Animator* animator = MakeHero();
  // Entering the state delivers the event at 0 even with no time passing, and the second Update(0)
  // does not repeat it. After 0.9 the loop has not ended; the next 0.2 crosses 1.0 and delivers it
  // again.
  animator->Update(0);
  animator->Update(0);
  animator->Update(0.9f);
  EXPECT_THAT(journal_, ElementsAre("hero:Start(1.500000)"));
  animator->Update(0.2f);
  EXPECT_THAT(journal_, ElementsAre("hero:Start(1.500000)", "hero:Start(1.500000)"));
}

TEST_F(AnimatorEvents, ReplacedEventListsReachEveryAnimatorOfTheClipFromTheNextPass) {
  Engine::Animator* first = MakeHero({"Step", "OnAnimStart"}, "first");
  Engine::Animator* second = MakeHero({"Step", "OnAnimStart"}, "second");
  // Only `first` moves here; `second` has not yet entered its state when the events are replaced.
  first->Update(0.5f);
  EXPECT_THAT(journal_, ElementsAre("first:Step(left)"));
  journal_.clear();
  // As the animation-start relay does: one event at 0 naming the clip.
  for (Engine::AnimationClip* clip : controller_->animationClips()) {
    auto e = Reflect::MakeRef<Engine::AnimationEvent>();
    e->functionName = "OnAnimStart";
    e->stringParameter = clip->name();
    clip->SetEvents({e});
  }
  EXPECT_EQ(controller_->animationClips()[0]->events().size(), 1u);
  first->Update(0.4f);  // passes 0.75, where the old event was
  EXPECT_THAT(journal_, IsEmpty());
  first->Update(0.2f);  // wraps
  // This is the first update of `second`, so its event comes from entry, while that of `first`
  // came from the wrap at 1.0.
  second->Update(0.1f);
  EXPECT_THAT(journal_, ElementsAre("first:OnAnimStart(Walk)", "second:OnAnimStart(Walk)"));
}

TEST_F(AnimatorEvents, AnEventNobodyAnswersIsLoggedWithItsFunctionAndClip) {
  TestSupport::LogCapture log;
  // The empty list replaces the default handlers, so the step at 0.25 finds no one to answer.
  Engine::Animator* animator = MakeHero({});
  animator->Update(0.3f);
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "AnimationEvent 'Step' on animation 'Walk'")) << log.All();
}

TEST_F(AnimatorEvents, SendMessageReachesActiveBehavioursAndLogsWhenRequiredAndUnanswered) {
  TestSupport::LogCapture log;
  Engine::Animator* animator = MakeHero({"Step"});
  Engine::GameObject* hero = animator->gameObject();
  EXPECT_TRUE(hero->SendMessage("Step", std::string("by hand")));
  EXPECT_FALSE(hero->SendMessage("Nobody", {}, Engine::SendMessageOptions::DontRequireReceiver));
  EXPECT_TRUE(log.Empty()) << log.All();
  EXPECT_FALSE(hero->SendMessage("Nobody"));
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "SendMessage Nobody has no receiver!")) << log.All();
  // The handler is still there, but an inactive object does not take the message, and the option
  // keeps that out of the log.
  hero->SetActive(false);
  EXPECT_FALSE(hero->SendMessage("Step", std::string("while inactive"), Engine::SendMessageOptions::DontRequireReceiver));
  EXPECT_THAT(journal_, ElementsAre("hero:Step(by hand)"));
}

TEST_F(AnimatorEvents, AHandlerThatDestroysTheObjectEndsTheDelivery) {
  // Only "Start" writes to the journal, so the Step handler added below is the sole one for that
  // name.
  Engine::Animator* animator = MakeHero({"Start"});
  auto* listener = animator->gameObject()->GetComponent<Listener>();
  listener->AddMessageHandler("Step", [listener](const Reflect::Variant&) {
    Engine::Object::DestroyImmediate(listener->gameObject());
  });
  // The animator is gone once this returns and must not be used again. Update itself has to stop
  // after the first event, as the other four would go to a destroyed object.
  animator->Update(2.5f);  // five steps due; the first destroys the hero
  EXPECT_THAT(journal_, IsEmpty());
}

}  // namespace
}  // namespace AnimationTest
