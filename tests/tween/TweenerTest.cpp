/*
 * Checks tweens frame by frame: values, callback counts, delays, targets and deletion by the
 * manager. Most tests start a tween through the fixture's linear helper, run a number of 0.1 s
 * frames and compare with the value worked out by hand. Tweens are deleted by the manager after
 * they end, so tests that look at one afterwards hold a Reflect::Handle, which then reads as null.
 * The later group covers delays, targets and tweens started while others are being advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "reflect/Handle.h"
#include "support/LogCapture.h"

using Tween::Ease;
using Tween::Tweener;
using Tween::TweenManager;

namespace {

using TweenerTest = TweenFixture;

TEST_F(TweenerTest, RunsItsDurationAlongItsEaseThenCompletesOnce) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // The default ease is OutQuad: three quarters of the way at half time.
  for (const Case& c : {Case{Ease::Linear, 5.0f}, Case{Tween::kDefaultEase, 7.5f}, Case{Ease::InQuad, 2.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The counters belong to the fixture and are shared by the cases, so they are reset for each
    // one.
    value = -1, updates = 0, completions = 0;
    linear(0, 10, 1)->SetEase(c.ease);
    frames(5);
    EXPECT_NEAR(value, c.atHalf, 1e-4);
    EXPECT_EQ(completions, 0);
    frames(5);
    EXPECT_FLOAT_EQ(value, 10);
    // The step that reaches the end also calls OnUpdate, so ten frames give ten updates and not
    // nine.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 1);
    frames(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Count(), 0);
  }
}

TEST_F(TweenerTest, AZeroDurationTweenEndsInTheNextStepNotInTheCall) {
  // Nothing is called while the tween is being set up, so callbacks attached after creation are
  // not missed even with a duration of 0.
  linear(3, 8, 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, KillWithAndWithoutCompleting) {
  struct Case {
    bool complete;
    float value;
    int updates;
    int completions;
  };
  // After three frames the value is 3 with 3 updates. Killing without completing leaves that as it
  // is; killing with completing jumps to 10 and adds one update and one completion.
  for (const Case& c : {Case{false, 3, 3, 0}, Case{true, 10, 4, 1}}) {
    SCOPED_TRACE(c.complete);
    value = -1, updates = 0, completions = 0;
    Reflect::Handle<Tweener> tween = linear(0, 10, 1);
    frames(3);
    tween->Kill(c.complete);
    // The killed tween is inactive at once but still exists, so the handle can be used until the
    // manager deletes it in a later frame.
    EXPECT_FALSE(tween->IsActive());
    EXPECT_NEAR(value, c.value, 1e-4);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(completions, c.completions);
    tween->Kill(true);  // a second end changes nothing
    tween->Complete();
    frames(3);
    EXPECT_NEAR(value, c.value, 1e-4);
    EXPECT_EQ(updates, c.updates);
    EXPECT_EQ(completions, c.completions);
    EXPECT_TRUE(tween.IsNull()) << "the manager deletes an ended tween";
  }
}

TEST_F(TweenerTest, CompleteSetsTheEndValueAndCallsBothCallbacks) {
  linear(0, 10, 1);
  frames(2);
  Tweener* tween = linear(5, 6, 1);
  tween->Complete();
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_EQ(completions, 1);
  // The completed tween is no longer counted, so only the first one is killed. It would otherwise
  // write to `value` again in the frames below.
  EXPECT_EQ(TweenManager::KillAll(false), 1);
  frames(3);
  EXPECT_FLOAT_EQ(value, 6);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ChangeEndValueWithAndWithoutSnappingTheStart) {
  struct Case {
    bool snap;
    float start;
    float afterTwoMore;  // linear over 1 s: two frames of 0.1 s after the change
    int framesToEnd;
  };
  // At 0.5 s the value is 5; snapping restarts from 5 over the whole second.
  for (const Case& c : {Case{false, 0, 14, 5}, Case{true, 5, 8, 10}}) {
    SCOPED_TRACE(c.snap);
    value = -1, completions = 0;
    Tweener* tween = linear(0, 10, 1);
    frames(5);
    ASSERT_NEAR(value, 5, 1e-4);
    tween->ChangeEndValue(20, c.snap);
    EXPECT_FLOAT_EQ(tween->StartValue().x, c.start);
    frames(2);
    EXPECT_NEAR(value, c.afterTwoMore, 1e-3);
    // Two frames have run since the change and the last is kept for below, hence minus 3. This
    // pins completion to exactly that last frame.
    frames(c.framesToEnd - 3);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 20);
  }
}

TEST_F(TweenerTest, ChangeDurationKeepsTheTimeGone) {
  Tweener* tween = linear(0, 10, 1);
  frames(5);
  tween->ChangeDuration(2);
  frames(1);
  EXPECT_NEAR(value, 3, 1e-4);  // 0.6 s of 2 s
  EXPECT_THROW(tween->ChangeDuration(-1), std::invalid_argument);
  // 0.6 s had gone, so 14 frames reach the 2 s. The refused change to -1 left the duration as it
  // was.
  frames(14);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
  float scaled = -1, unscaled = -1;
  TweenManager::ToFloat(0, 10, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  TweenManager::ToFloat(0, 10, 1, [&](float v) { unscaled = v; })->SetEase(Ease::Linear)->SetIgnoreTimeScale(true);
  frames(1);
  Engine::Time::SetTimeScale(0);
  frames(4);
  EXPECT_NEAR(scaled, 1, 1e-4);
  EXPECT_NEAR(unscaled, 5, 1e-4);
  // At scale 2 a frame counts 0.2 s for the scaled tween, taking it from 1 to 3, and still 0.1 s
  // for the other, from 5 to 6. The fixture's constructor sets the scale back to 1 for the next
  // test.
  Engine::Time::SetTimeScale(2);
  frames(1);
  EXPECT_NEAR(scaled, 3, 1e-4);
  EXPECT_NEAR(unscaled, 6, 1e-4);
}

TEST_F(TweenerTest, PausedTweensHoldTheirValueAndPlayGoesOnWithoutAJump) {
  Tweener* tween = linear(0, 10, 1);
  frames(2);
  tween->Pause();
  EXPECT_FALSE(tween->IsPlaying());
  frames(5);
  EXPECT_NEAR(value, 2, 1e-4);
  EXPECT_EQ(updates, 2);
  // The five paused frames are not made up for: one more frame adds 1 and not 6.
  tween->Play();
  frames(1);
  EXPECT_NEAR(value, 3, 1e-4);
}

TEST_F(TweenerTest, SpeedBasedDurationIsTheDistanceAtTheSpeed) {
  auto* object = new Engine::GameObject("Mover");
  // The distance to (3, 4, 0) is 5, and at 10 units a second that takes 0.5 s. After 0.2 s the
  // object has gone 2 units, to (1.2, 1.6, 0).
  Tweener* move = TweenManager::Move(object->transform(), {3, 4, 0}, 10)->SetSpeedBased(true)->SetEase(Ease::Linear);
  EXPECT_FLOAT_EQ(move->Duration(), 0.5f);
  frames(2);
  EXPECT_NEAR(object->transform()->position().x, 1.2f, 1e-4);
  EXPECT_NEAR(object->transform()->position().y, 1.6f, 1e-4);
  // Snapping from (1.2, 1.6, 0) to (1.2, 1.6, 2) at 20 units a second: 0.1 s.
  move->ChangeEndValue(Engine::Vector3(1.2f, 1.6f, 2), true);
  // For a speed-based tween this argument is the new speed, from which the duration is worked out
  // again.
  move->ChangeDuration(20);
  EXPECT_NEAR(move->Duration(), 0.1f, 1e-5);
  // Taken before the frame that ends the tween, because the plain pointer cannot tell that its
  // tween is gone.
  Reflect::Handle<Tweener> handle = move;
  frames(1);
  EXPECT_TRUE(handle.IsNull()) << "ended and deleted";
  EXPECT_NEAR(object->transform()->position().z, 2, 1e-5);

  Tweener* still = linear(0, 1, 1);
  // A speed of 0 would never arrive, so it is refused whether it is set afterwards or was given as
  // the duration before SetSpeedBased.
  EXPECT_THROW(still->SetSpeedBased(true)->ChangeDuration(0), std::invalid_argument);
  EXPECT_THROW(linear(0, 1, 0)->SetSpeedBased(true), std::invalid_argument);
}

TEST_F(TweenerTest, AnEndedTweensTweenerServesALaterTweenWithNothingOfItsOwn) {
  auto captured = std::make_shared<int>(0);
  auto* object = new Engine::GameObject("Target");
  // Sets speed, delay, target and callbacks so that anything left over would show in the second
  // tween. A distance of 1 at speed 2 takes 0.5 s, plus 0.1 s of delay, so eight frames are
  // enough.
  Tweener* first = linear(0, 1, 2)->SetSpeedBased(true)->SetDelay(0.1f)->SetTarget(object);
  first->OnComplete([this, captured] { ++completions; });
  Reflect::Handle<Tweener> old = first;
  frames(8);
  ASSERT_EQ(completions, 1);
  ASSERT_TRUE(old.IsNull());
  // The callback held a copy of the shared pointer; a count of 1 shows that the copy was destroyed
  // with the tween's end.
  EXPECT_EQ(captured.use_count(), 1) << "the ended tween's callbacks are gone";

  Tweener* second = TweenManager::ToFloat(5, 6, 0.3f, nullptr)->SetEase(Ease::Linear);
  EXPECT_EQ(second, first) << "the tweener is reused";
  EXPECT_TRUE(old.IsNull()) << "a handle from its earlier use stays null";
  EXPECT_FALSE(second->IsSpeedBased());
  EXPECT_FLOAT_EQ(second->Delay(), 0);
  EXPECT_FLOAT_EQ(second->Duration(), 0.3f);
  int secondDone = 0;
  second->OnComplete([&secondDone] { ++secondDone; });
  // Destroys the first tween's target. Had the reused tweener kept it, the second tween would stop
  // here and secondDone would stay 0.
  Engine::Object::DestroyImmediate(object);
  const int updatesBefore = updates;
  frames(3);
  EXPECT_EQ(secondDone, 1) << "completed, not stopped by the earlier tween's target";
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 1) << "the earlier setter is not called";
}

TEST_F(TweenerTest, ATweenWhoseTargetWasDestroyedEndsWithoutCallingBack) {
  struct Case {
    const char* name;
    bool immediate;
    bool transformTween;
  };
  for (const Case& c : {Case{"move, Destroy", false, true}, Case{"move, DestroyImmediate", true, true},
                        Case{"value with a target", true, false}}) {
    SCOPED_TRACE(c.name);
    updates = 0, completions = 0;
    auto* object = new Engine::GameObject("Target");
    Tweener* tween = c.transformTween ? TweenManager::Move(object->transform(), {5, 0, 0}, 1)
                                      : linear(0, 1, 1)->SetTarget(object);
    // For the value tween these replace the callbacks set by linear. They do not add to them, or
    // two frames would count four updates.
    tween->OnUpdate([this] { ++updates; })->OnComplete([this] { ++completions; });
    Reflect::Handle<Tweener> handle = tween;
    frames(2);
    ASSERT_EQ(updates, 2);
    if (c.immediate)
      Engine::Object::DestroyImmediate(object);
    else
      Engine::Object::Destroy(object);
    frames(2);
    // Whether or not the tween has been deleted by now, asking it to complete must not call
    // OnComplete after its target has gone.
    if (handle) handle->Kill(true);
    frames(10);
    // Destroy leaves the object in place during the next frame's tween step, which gives the third
    // update. DestroyImmediate stops the tween before that step.
    EXPECT_EQ(updates, c.immediate ? 2 : 3) << "Destroy takes effect at the end of its frame";
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(handle.IsNull());
  }
}

TEST_F(TweenerTest, TurnsAboutTheUpAxisTheShortWayRound) {
  auto* object = new Engine::GameObject("Turner");
  Engine::Transform* t = object->transform();
  t->SetEulerAngles({0, 350, 0});
  // From 350 to 10 the short way is 20 degrees forward through 360, so half-way is 0. The long way
  // back would pass 180.
  TweenManager::RotateY(t, 10, 1)->SetEase(Ease::Linear);
  frames(5);
  // std::remainder brings the difference into -180..180, so 0 and 360 count as the same angle.
  EXPECT_NEAR(std::remainder(t->eulerAngles().y, 360.0f), 0, 1e-3);
  frames(5);
  EXPECT_NEAR(std::remainder(t->eulerAngles().y - 10, 360.0f), 0, 1e-3);

  t->SetPosition({1, 0, 1});
  TweenManager::TurnTowards(t, {2, 7, 1}, 0.2f);  // straight along +x, higher up: yaw 90
  frames(2);
  EXPECT_NEAR(std::remainder(t->eulerAngles().y - 90, 360.0f), 0, 1e-3);
  // The goal is 7 units up, yet the pitch stays 0, because the turn is about the up axis only.
  EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(t->forward().x, 1, 1e-4);
  TweenManager::TurnTowards(t, {1, 5, 1}, 0.2f);  // straight above: no yaw to turn to
  frames(2);
  EXPECT_NEAR(t->forward().x, 1, 1e-4);
}

TEST_F(TweenerTest, IntAndVectorTweens) {
  std::vector<int> ints;
  Engine::Vector3 v;
  TweenManager::ToInt(0, 3, 0.4f, [&](int i) { ints.push_back(i); })->SetEase(Ease::Linear);
  TweenManager::ToVector3({0, 0, 0}, {2, 4, 6}, 0.4f, [&](const Engine::Vector3& x) { v = x; })->SetEase(Ease::Linear);
  // Two of the four frames are half the way, so the vector stands at (1, 2, 3).
  frames(2);
  EXPECT_NEAR(v.y, 2, 1e-4);
  EXPECT_NEAR(v.z, 3, 1e-4);
  frames(2);
  EXPECT_EQ(ints, (std::vector<int>{1, 2, 2, 3}));  // 0.75, 1.5, 2.25 rounded, then the end
  EXPECT_FLOAT_EQ(v.z, 6);
}

TEST_F(TweenerTest, BadArgumentsAreRefusedWithAMessage) {
  EXPECT_THROW(TweenManager::ToFloat(0, 1, -0.5f, {}), std::invalid_argument);
  try {
    TweenManager::Move(nullptr, {1, 1, 1}, 1);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Move: the transform is null");
  }
  auto* object = new Engine::GameObject("Mover");
  EXPECT_THROW(TweenManager::Move(object->transform(), {1, 1, 1}, -1), std::invalid_argument);
  // A refused call leaves no half-made tween in the manager.
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenerTest, AdvancesInTheTweenStepBetweenTimersAndBehaviorTrees) {
  // Declared before the two steps that write to it, so it is destroyed after them.
  std::vector<std::string> journal;
  Engine::FrameStep timers = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::Timers,
                                                         "timers", [&] { journal.push_back("timers"); });
  Engine::FrameStep trees = Engine::PlayerLoop::AddStep(
      Engine::FramePhase::Update, Engine::FrameStepOrder::BehaviorTrees, "trees", [&] { journal.push_back("trees"); });
  TweenManager::ToFloat(0, 1, 1, {})->OnUpdate([&] { journal.push_back("tween"); });
  frames(1);
  // The timers and trees steps are added here one after the other, yet the tween runs between
  // them: the order value decides.
  EXPECT_EQ(journal, (std::vector<std::string>{"timers", "tween", "trees"}));
  EXPECT_LT(Engine::FrameStepOrder::Timers, Engine::FrameStepOrder::Tweens);
  EXPECT_LT(Engine::FrameStepOrder::Tweens, Engine::FrameStepOrder::BehaviorTrees);
}

TEST_F(TweenerTest, ATweenStartedByACallbackFirstAdvancesInTheNextFrame) {
  float second = -1;
  TweenManager::ToFloat(0, 1, 0.1f, {})->OnComplete([&] {
    TweenManager::ToFloat(0, 10, 1, [&](float v) { second = v; })->SetEase(Ease::Linear);
  });
  // The first tween ends in this frame and its callback starts the second. That one is counted
  // already but has not called its setter.
  frames(1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(TweenManager::Count(), 1);
  frames(1);
  EXPECT_NEAR(second, 1, 1e-4);
}

TEST_F(TweenerTest, AFailingCallbackIsLoggedAndTheOtherTweensGoOn) {
  TestSupport::LogCapture log;
  int failures = 0;
  TweenManager::ToFloat(0, 1, 0.3f, {})->OnUpdate([&] {
    ++failures;
    throw std::runtime_error("update broke");
  });
  int setterFailures = 0;
  auto* mover = new Engine::GameObject("Mover");
  TweenManager::Move(mover->transform(), {1, 0, 0}, 1)
      ->OnComplete([] { throw std::runtime_error("complete broke"); });
  TweenManager::ToInt(0, 5, 0.2f, [&](int) {
    ++setterFailures;
    throw std::runtime_error("setter broke");
  });
  linear(0, 10, 1);
  // Four frames outlast both failing tweens, and the linear tween reaches 4 as if nothing had been
  // thrown.
  frames(4);
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(setterFailures, 2) << "a failing setter still ends its tween";
  EXPECT_TRUE(log.Has(Engine::LogType::Exception, "update broke")) << log.All();
  EXPECT_TRUE(log.Has(Engine::LogType::Exception, "setter broke")) << log.All();
  EXPECT_NEAR(value, 4, 1e-4);
  // This makes ten frames in all, the end of the one-second move, whose OnComplete throws.
  frames(6);
  EXPECT_TRUE(log.Has(Engine::LogType::Exception, "complete broke")) << log.All();
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, ACallbackMayKillItsOwnAndOtherTweens) {
  Tweener* other = linear(0, 10, 1);
  // Declared apart from its assignment because the lambda captures it by reference; it is set
  // before the first frame calls the lambda.
  Tweener* self = nullptr;
  self = TweenManager::ToFloat(0, 1, 1, {})->OnUpdate([&] {
    self->Kill(false);
    other->Kill(true);
  });
  frames(1);
  // The other tween was completed from inside the step. It counts one completion and is not
  // advanced again.
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(value, 10);
  frames(1);
  EXPECT_EQ(TweenManager::Count(), 0);
}

}  // namespace

namespace {

using TweenDelayTest = TweenFixture;

TEST_F(TweenDelayTest, ADelayedTweenCallsNothingUntilItStartsThenRunsItsWholeDuration) {
  // The delay takes three frames and the tween ten more. The frame that ends the delay calls the
  // setter with the start value, which makes 11 updates in all.
  Tweener* tween = linear(0, 10, 1)->SetDelay(0.3f);
  EXPECT_FLOAT_EQ(tween->Delay(), 0.3f);
  frames(2);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(tween->Elapsed(), 0) << "the delay is not time gone";
  frames(1);
  EXPECT_EQ(value, 0) << "the delay is over: the tween stands at its start";
  frames(1);
  EXPECT_NEAR(value, 1, 1e-4);
  frames(8);
  EXPECT_EQ(completions, 0);
  frames(1);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 11);
}

TEST_F(TweenDelayTest, TheTimeBeyondTheDelayCountsAndPausedTimeDoesNot) {
  // The delay ends between two frames, so the frame that passes it hands its remainder to the
  // tween.
  Tweener* tween = linear(0, 10, 1)->SetDelay(0.25f);
  frames(1);
  tween->Pause();
  frames(3);
  tween->Play();
  frames(2);  // 0.3 s of playing time: 0.05 s of tween
  EXPECT_NEAR(value, 0.5, 1e-4);
  EXPECT_NEAR(tween->Elapsed(), 0.05, 1e-5);
}

TEST_F(TweenDelayTest, EndingDuringTheDelay) {
  struct Case {
    bool complete;
    float value;
    int completions;
  };
  // Completing during the delay still sets the end value and calls back once; killing without
  // completing leaves `value` untouched at -1.
  for (const Case& c : {Case{true, 10, 1}, Case{false, -1, 0}}) {
    SCOPED_TRACE(c.complete);
    value = -1, completions = 0;
    Tweener* tween = linear(0, 10, 1)->SetDelay(1);
    frames(2);
    tween->Kill(c.complete);
    // Twelve frames go past the delay of 1 s, so a tween that was still waiting would show itself.
    frames(12);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenDelayTest, ATweenThatReadsItsStartReadsItWhenTheDelayIsOver) {
  auto* object = new Engine::GameObject("Mover");
  Engine::Transform* t = object->transform();
  TweenManager::Move(t, {10, 0, 0}, 1)->SetDelay(0.2f)->SetEase(Ease::Linear);
  float source = 4;
  float driven = -1;
  TweenManager::ToFloatFrom([&] { return source; }, [&](float v) { driven = v; }, 14, 1)
      ->SetDelay(0.2f)
      ->SetEase(Ease::Linear);
  frames(1);
  // Changed half-way through the delay. The start is read when the delay ends, so the move runs
  // from 5 to 10 and the float from 8 to 14; five frames later they are at 7.5 and 11.
  t->SetPosition({5, 0, 0});
  source = 8;
  frames(1);
  EXPECT_FLOAT_EQ(t->position().x, 5) << "the move starts from where the transform is now";
  EXPECT_FLOAT_EQ(driven, 8);
  frames(5);
  EXPECT_NEAR(t->position().x, 7.5f, 1e-4);
  EXPECT_NEAR(driven, 11, 1e-4);

  float undelayed = -1;
  float fixed = 2;
  Tweener* now = TweenManager::ToFloatFrom([&] { return fixed; }, [&](float v) { undelayed = v; }, 4, 1);
  // The start is read once at creation, which lets it be asked for before any frame has run.
  EXPECT_FLOAT_EQ(now->StartValue().x, 2);
  now->SetEase(Ease::Linear);
  fixed = 100;  // changed before the tween's first step, which reads it
  frames(1);
  // The first step read the start again as 100, and a tenth of the way from 100 to 4 is 90.4.
  EXPECT_NEAR(undelayed, 90.4f, 1e-3);
  EXPECT_THROW(TweenManager::ToFloatFrom({}, {}, 1, 1), std::invalid_argument);
}

TEST_F(TweenDelayTest, ADelayIsRefusedWhenNegativeAndIgnoredOnceTheTweenRuns) {
  Tweener* tween = linear(0, 10, 1);
  EXPECT_THROW(tween->SetDelay(-0.1f), std::invalid_argument);
  frames(2);
  // The tween has already run for 0.2 s, so the new delay is dropped without an error and the
  // third frame takes it to 3.
  tween->SetDelay(5);
  frames(1);
  EXPECT_NEAR(value, 3, 1e-4);
  EXPECT_EQ(tween->Delay(), 0);
}

// A handled object that is not an engine object, to show that a target needs no more than
// Reflect::Object.
class Plain : public Reflect::Object {};

TEST_F(TweenDelayTest, AnyHandledObjectCanBeATargetAndItsGoingEndsTheTweenSilently) {
  struct Case {
    const char* name;
    bool dropHandles;
  };
  for (const Case& c : {Case{"deleted", false}, Case{"handles dropped", true}}) {
    SCOPED_TRACE(c.name);
    value = -1, updates = 0, completions = 0;
    auto target = std::make_unique<Plain>();
    Reflect::Handle<Tweener> tween = linear(0, 10, 1)->SetTarget(target.get())->SetDelay(0.1f);
    // The first frame ends the delay and updates at the start value, so three frames give three
    // updates.
    frames(3);
    ASSERT_EQ(updates, 3);
    // Dropping the handles ends the tween although the object itself still lives in `target`; what
    // counts is whether its handles still hold.
    if (c.dropHandles)
      target->DropHandles();
    else
      target.reset();
    frames(1);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(tween.IsNull());
    EXPECT_EQ(completions, 0);
  }
}

TEST_F(TweenDelayTest, ATargetGoneDuringTheStepStopsTheLaterTweensInThatStep) {
  auto* object = new Engine::GameObject("Target");
  int later = 0;
  // The first tween's update destroys the second one's target at once.
  TweenManager::ToFloat(0, 1, 1, {})->OnUpdate([&] {
    // This update runs in every frame of its tween, so the pointer is cleared to destroy the
    // object just once.
    if (object != nullptr) Engine::Object::DestroyImmediate(object);
    object = nullptr;
  });
  // Started second, so it is advanced after the tween that destroys its target. Its target must
  // therefore be looked at when its own turn comes, not once at the start of the step.
  TweenManager::ToFloat(0, 1, 1, {})->SetTarget(object)->OnUpdate([&] { ++later; })->OnComplete([&] { ++later; });
  frames(1);
  EXPECT_EQ(later, 0);
  frames(12);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenDelayTest, SettersAndCallbacksMayStartManyTweensInsideAndOutsideTheStep) {
  std::vector<float> seen;
  auto startMany = [&](float v) {
    // Starting 64 tweens makes the manager take in many entries while one of its setters is still
    // running. That setter must stay valid in the meantime, which the next line relies on.
    for (int i = 0; i < 64; ++i) TweenManager::ToFloat(0, 1, 10, {});
    seen.push_back(v);  // reads its own captures after the tweens were started
  };
  TweenManager::ToFloat(0, 1, 1, startMany)->SetEase(Ease::Linear);
  frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(TweenManager::Count(), 65) << "those started in the step wait for the next";
  Tweener* outside = TweenManager::ToFloat(5, 6, 1, startMany);
  // Complete calls the setter at once, outside a step, and so starts 64 more. The completed tween
  // itself no longer counts, which leaves 1 + 64 + 64.
  outside->Complete();
  EXPECT_EQ(seen.back(), 6);
  EXPECT_EQ(TweenManager::Count(), 1 + 64 + 64);
  // Only the first tween calls startMany in this frame, for the third time in all, so the count
  // becomes 1 + 64 * 3 = 193.
  frames(1);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(TweenManager::Count(), 1 + 64 * 3);
  EXPECT_EQ(TweenManager::KillAll(false), 1 + 64 * 3);
  EXPECT_EQ(TweenManager::Count(), 0);
}

}  // namespace
