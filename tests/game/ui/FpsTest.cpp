#include "game/ui/Fps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::Runtime::Fps;

// Frame times of 1/32 s and 1/16 s are exact in binary, so the periods end on exact frames.
constexpr float kShort = 1.0f / 32, kLong = 1.0f / 16;

TEST(FpsTest, FirstUpdateGivesTheRateOfItsOwnFrame) {
  Fps fps(0.5f);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 0);
  fps.Update(0.02f, 0.02f);
  EXPECT_NEAR(fps.CurrentFps(), 50.0f, 1e-3f);
}

TEST(FpsTest, LaterRatesCoverOneIntervalOfRealTime) {
  Fps fps(0.5f);
  fps.Update(kShort, kShort);  // the interval now has 0.5 - 1/32 s left
  ASSERT_FLOAT_EQ(fps.CurrentFps(), 32);
  // 1 short and 7 long frames: 8 frames in 15/32 s; the rate holds until the period ends.
  std::vector<float> frames = {kShort, kLong, kLong, kLong, kLong, kLong, kLong, kLong};
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    fps.Update(frames[i], frames[i]);
    EXPECT_FLOAT_EQ(fps.CurrentFps(), 32) << "after frame " << i;
  }
  fps.Update(kLong, kLong);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 8 / (15.0f / 32));
}

TEST(FpsTest, ScaledTimeIsNotCounted) {
  Fps slowMotion(0.5f), paused(0.5f);
  slowMotion.Update(kShort / 10, kShort);
  paused.Update(0, kShort);
  EXPECT_FLOAT_EQ(slowMotion.CurrentFps(), 32);
  EXPECT_FLOAT_EQ(paused.CurrentFps(), 32);
}

TEST(FpsTest, AFrameOfNoRealTimeGivesZero) {
  Fps fps(0.5f);
  fps.Update(kShort, 0);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 0);
}

TEST(FpsTest, UpdateIntervalTakesOnlyPositiveValuesAndResets) {
  Fps unset(0);
  EXPECT_FLOAT_EQ(unset.UpdateInterval(), 0);
  Fps fps(0.5f);
  fps.Update(kShort, kShort);
  fps.SetUpdateInterval(0);
  fps.SetUpdateInterval(-1);
  EXPECT_FLOAT_EQ(fps.UpdateInterval(), 0.5f);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 32) << "an ignored value does not reset";
  fps.SetUpdateInterval(1);
  EXPECT_FLOAT_EQ(fps.UpdateInterval(), 1);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 0);
  fps.Update(kLong, kLong);  // reset: the next update gives a rate again at once
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 16);
}

TEST(FpsTest, ResetForgetsTheRateAndThePeriod) {
  Fps fps(0.5f);
  fps.Update(kShort, kShort);
  fps.Update(kShort, kShort);
  fps.Reset();
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 0);
  fps.Update(kLong, kLong);
  EXPECT_FLOAT_EQ(fps.CurrentFps(), 16);
}

}  // namespace
