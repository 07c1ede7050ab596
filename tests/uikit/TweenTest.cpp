#include <gtest/gtest.h>

#include "uikit/GGraph.h"
#include "uikit/GTweener.h"
#include "uikit/Stage.h"
#include "uikit/UIFixture.h"
#include "uikit/UIObjectFactory.h"

namespace {

using UIKit::GTweener;

class TweenTest : public UIFixture {
 protected:
  void Step(float dt, int times = 1) {
    for (int i = 0; i < times; ++i) UIKit::Stage::inst().StepAnimations(dt);
  }
  UIKit::GGraph* object_ = UIKit::UIObjectFactory::New<UIKit::GGraph>();
};

TEST_F(TweenTest, MoveScaleAndFadeReachTheirEndsAndCompleteOnce) {
  int done = 0;
  GTweener::TweenMove(object_, {100, 40}, 1)->SetEase(UIKit::EaseType::Linear)->OnComplete([&] { ++done; });
  GTweener::TweenScale(object_, {5, 5}, 0.5f)->SetEase(UIKit::EaseType::Linear);
  GTweener::TweenFade(object_, 0, 2)->SetEase(UIKit::EaseType::Linear);
  Step(0.25f);
  EXPECT_FLOAT_EQ(object_->x(), 25);
  EXPECT_FLOAT_EQ(object_->scaleX(), 3);
  EXPECT_FLOAT_EQ(object_->alpha(), 0.875f);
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
  Step(0.25f);
  EXPECT_FLOAT_EQ(object_->y(), 50);
  Step(0.5f);
  EXPECT_FLOAT_EQ(object_->y(), 75);
}

TEST_F(TweenTest, TheDefaultEaseRunsAheadOfLinearAndEndsOnTheEnd) {
  GTweener::TweenMove(object_, {100, 0}, 1);
  Step(0.5f);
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
  Step(1);
  EXPECT_FLOAT_EQ(object_->x(), x);
  EXPECT_EQ(done, 0);
  GTweener::TweenFade(object_, 0.25f, 1)->OnComplete([&] { ++done; })->Kill(true);
  EXPECT_FLOAT_EQ(object_->alpha(), 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ADisposedObjectEndsItsTweenWithoutACall) {
  int done = 0;
  Reflect::Handle<GTweener> tween = GTweener::TweenMove(object_, {100, 0}, 1)->OnComplete([&] { ++done; });
  Step(0.1f);
  object_->Dispose();
  Step(1, 2);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(tween.IsNull());  // the stage let go of it
}

}  // namespace
