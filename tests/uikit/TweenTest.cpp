/*
 * Feeds fixed time steps to the tween manager and checks positions, scale, alpha, completion
 * counts and handles after them. No real clock takes part, so the expected numbers follow from the
 * step sizes alone. The later tests cover how tweens end: by running out, by Kill, by disposal of
 * the object they move, and by disposal of the component that owns a transition.
 */
#include <gtest/gtest.h>

#include "tween/TweenManager.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GTweener.h"
#include "uikit/Stage.h"
#include "uikit/Transition.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using UIKit::GTweener;

// The graph is created with the fixture, so each test starts with one of its own. The expected
// values rely on its initial state: position 0, scale 1 and alpha 1.
class TweenTest : public UIFixture {
 protected:
  // The tween step with the time scale at 0: UI tweens run on unscaled time.
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) Tween::TweenManager::Advance(0, dt);
  }
  UIKit::GGraph* object_ = UIKit::UIObjectFactory::New<UIKit::GGraph>();
};

TEST_F(TweenTest, MoveScaleAndFadeReachTheirEndsAndCompleteOnce) {
  int done = 0;
  GTweener::TweenMove(object_, {100, 40}, 1)->SetEase(UIKit::EaseType::Linear)->OnComplete([&] { ++done; });
  GTweener::TweenScale(object_, {5, 5}, 0.5f)->SetEase(UIKit::EaseType::Linear);
  GTweener::TweenFade(object_, 0, 2)->SetEase(UIKit::EaseType::Linear);
  Step(0.25f);
  // At 0.25 s x has a quarter of its way to 100, the scale is half way from 1 to 5, which is 3,
  // and alpha is 1 - 0.25 / 2 = 0.875.
  EXPECT_FLOAT_EQ(object_->x(), 25);
  EXPECT_FLOAT_EQ(object_->scaleX(), 3);
  EXPECT_FLOAT_EQ(object_->alpha(), 0.875f);
  // Now at 1.25 s, past the end of the move and the scale while the fade still runs. The finished
  // values must rest on their ends and not overshoot.
  Step(0.25f, 4);
  EXPECT_FLOAT_EQ(object_->x(), 100);
  EXPECT_FLOAT_EQ(object_->y(), 40);
  EXPECT_FLOAT_EQ(object_->scaleX(), 5);
  EXPECT_EQ(done, 1);
  Step(0.25f, 8);
  EXPECT_FLOAT_EQ(object_->alpha(), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ADelayedMoveYStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GTweener::TweenMoveY(object_, 100, 1)->SetDelay(0.5f)->SetEase(UIKit::EaseType::Linear);
  Step(0.25f);
  object_->SetY(50);  // moved meanwhile
  // The delay ends exactly here with no time left over, so y is still the 50 set during the wait.
  Step(0.25f);
  EXPECT_FLOAT_EQ(object_->y(), 50);
  // Half of the way from 50 to 100 is 75. A start value taken when the tween was created, 0, would
  // give 50 instead.
  Step(0.5f);
  EXPECT_FLOAT_EQ(object_->y(), 75);
}

TEST_F(TweenTest, TheDefaultEaseRunsAheadOfLinearAndEndsOnTheEnd) {
  GTweener::TweenMove(object_, {100, 0}, 1);
  Step(0.5f);
  // Only bounds are checked, so the test does not depend on the exact curve of the default ease.
  EXPECT_GT(object_->x(), 50);
  EXPECT_LT(object_->x(), 100);
  Step(0.5f);
  EXPECT_FLOAT_EQ(object_->x(), 100);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  int done = 0;
  GTweener* a = GTweener::TweenMove(object_, {100, 0}, 1)->OnComplete([&] { ++done; });
  Step(0.1f);
  float x = object_->x();
  a->Kill(false);
  // A step as long as the whole tween: if it were still alive, x would reach 100 and the
  // completion would run.
  Step(1);
  EXPECT_FLOAT_EQ(object_->x(), x);
  EXPECT_EQ(done, 0);
  // Kill(true) must set the end value and call the completion at once, without a step in between.
  GTweener::TweenFade(object_, 0.25f, 1)->OnComplete([&] { ++done; })->Kill(true);
  EXPECT_FLOAT_EQ(object_->alpha(), 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ADisposedObjectEndsItsTweenWithoutACall) {
  int done = 0;
  // A handle instead of a raw pointer, because it can still be asked for null after the tweener
  // has ended.
  Reflect::Handle<GTweener> tween = GTweener::TweenMove(object_, {100, 0}, 1)->OnComplete([&] { ++done; });
  Step(0.1f);
  object_->Dispose();
  Step(1, 2);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(tween.IsNull()) << "the UI tween went with the tween behind it";
}

TEST_F(TweenTest, ALaterTweenOnAReusedTweenerMovesOnlyItsOwnObjectAndCallsOnlyItsOwnCompletion) {
  int firstDone = 0, secondDone = 0;
  Reflect::Handle<GTweener> first =
      GTweener::TweenFade(object_, 0, 0.5f)->SetEase(UIKit::EaseType::Linear)->OnComplete([&] { ++firstDone; });
  Step(0.5f);
  ASSERT_EQ(firstDone, 1);
  ASSERT_TRUE(first.IsNull());
  auto* other = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  GTweener* second = GTweener::TweenMoveY(other, 40, 1)->SetEase(UIKit::EaseType::Linear);
  second->OnComplete([&] { ++secondDone; });
  EXPECT_TRUE(first.IsNull()) << "a face from an earlier tween stays null";
  EXPECT_EQ(second->target(), other);
  // Back to 1 so that a leftover of the finished fade would show by pulling alpha towards 0 again.
  object_->SetAlpha(1);
  Step(0.5f, 2);
  EXPECT_FLOAT_EQ(other->y(), 40);
  EXPECT_FLOAT_EQ(object_->alpha(), 1);
  EXPECT_EQ(object_->y(), 0);
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
  other->Dispose();
}

TEST_F(TweenTest, AnObjectDisposedDuringTheDelayOrBeforeKillEndsItsTweensWithoutACall) {
  int done = 0;
  Reflect::Handle<GTweener> delayed =
      GTweener::TweenFade(object_, 0, 1)->SetDelay(0.5f)->OnComplete([&] { ++done; });
  GTweener* killed = GTweener::TweenMoveY(object_, 30, 1)->OnComplete([&] { ++done; });
  Reflect::Handle<GTweener> later = killed;
  Step(0.25f);
  object_->Dispose();
  // Kill(true) asks for completion, but the object is already disposed, so the callback must stay
  // silent. The delayed fade covers the case of a tween that never started moving.
  killed->Kill(true);
  Step(1, 2);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(delayed.IsNull());
  EXPECT_TRUE(later.IsNull());
}

TEST_F(TweenTest, ATransitionRunsOnTheTweenLayerAndEndsWithItsComponent) {
  auto* com = UIKit::UIObjectFactory::New<UIKit::GComponent>();
  auto* child = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  child->name = "dot";
  com->AddChild(child);
  UIKit::Transition* t = com->AddTransition("t0");
  t->AddItem({.target = "dot", .property = UIKit::Transition::Property::XY, .time = 0, .duration = 1,
              .from = {0, 0}, .to = {100, 0}, .ease = UIKit::EaseType::Linear});
  int done = 0;
  // Two runs after a delay of 0.5. The steps below reach 0.75, 1.5 and 2.0 s, which is 0.25 into
  // the first run, its end, and 0.5 into the second.
  t->Play([&] { ++done; }, 2, 0.5f);
  Step(0.75f);
  EXPECT_FLOAT_EQ(child->x(), 25) << "the time beyond the delay counts";
  Step(0.75f);
  EXPECT_FLOAT_EQ(child->x(), 100);
  Step(0.5f);
  EXPECT_FLOAT_EQ(child->x(), 50) << "the second run";
  // The playing transition accounts for one tween in the manager, and disposing its component has
  // to bring the count to 0 without the completion being called.
  EXPECT_EQ(Tween::TweenManager::Count(), 1);
  com->Dispose();
  Step(1, 2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tween::TweenManager::Count(), 0);
}

}  // namespace
