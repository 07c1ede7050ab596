#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/timer/TimerHelper.h"

using Game::Runtime::TimerHelper;

namespace {

constexpr float kFrame = 1.0f / 60;

// Moves a wheel set's clock on by whole hours in few, long ticks.
void runHours(TimerHelper& h, int hours) {
  for (int i = 0; i < hours; ++i) h.tick(3600.0f);
}

// Plays frames of kFrame for `seconds` and returns, per delay, the frame time (true
// seconds) at which a one-shot of that delay added at the start ran, or -1.
std::vector<double> fireTimes(TimerHelper& h, const std::vector<int>& delaysMs, double seconds) {
  std::vector<double> fired(delaysMs.size(), -1);
  double elapsed = 0;
  for (std::size_t i = 0; i < delaysMs.size(); ++i)
    h.add(delaysMs[i], 0, [&fired, &elapsed, i](int) {
      fired[i] = elapsed;
      return false;
    });
  while (elapsed < seconds) {
    elapsed += kFrame;
    h.tick(kFrame);
  }
  return fired;
}

// On time: not before the deadline, and late by no more than two jiffies, a frame and
// the drift that a single-precision clock may gather over the delay.
void expectOnTime(const std::vector<int>& delaysMs, const std::vector<double>& fired, const std::string& where) {
  for (std::size_t i = 0; i < delaysMs.size(); ++i) {
    double due = delaysMs[i] / 1000.0;
    EXPECT_GE(fired[i], due * 0.99) << delaysMs[i] << " ms " << where;
    EXPECT_LE(fired[i], due * 1.01 + 0.04 + kFrame) << delaysMs[i] << " ms " << where;
  }
}

TEST(TimerHelperLongRun, ClockIsTheSinglePrecisionSumOfTicksThroughTheFirstEpoch) {
  TimerHelper h;
  h.init();
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> frame(1.0f / 120, 1.0f / 20);
  float sum = 0;
  while (sum < TimerHelper::kEpochSecs - 0.05f) {
    float dt = frame(rng);
    sum += dt;
    h.tick(dt);
    if (h.now() != static_cast<int>(sum * 1000.0f)) {
      ADD_FAILURE() << "at " << sum << " s: now() " << h.now() << ", expected " << static_cast<int>(sum * 1000.0f);
      break;
    }
  }
}

struct LongRun {
  const char* name;
  int hours;
};

class TimersAfterLongRun : public ::testing::TestWithParam<LongRun> {};

// At 60 frames a second a single-precision clock of seconds runs fast after about
// 73 hours and stops after about 146; a 32-bit clock of milliseconds overflows after
// 24.8 days. Upper-wheel timers are placed again by that clock, so they show it.
TEST_P(TimersAfterLongRun, RunOnTime) {
  TimerHelper h;
  h.init();
  runHours(h, GetParam().hours);
  const std::vector<int> delays = {200, 6000, 15500, 30000};
  expectOnTime(delays, fireTimes(h, delays, 32), std::to_string(GetParam().hours) + " h in");
  EXPECT_GE(h.now(), 0);
  EXPECT_LT(h.now(), TimerHelper::kEpochMs);
  EXPECT_EQ(h.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(TimerHelperLongRun, TimersAfterLongRun,
                         ::testing::Values(LongRun{"FromTheStart", 0}, LongRun{"PastTheCoarseClock", 100},
                                           LongRun{"PastTheStoppedClock", 150},
                                           LongRun{"PastTheMillisecondOverflow", 600}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimerHelperLongRun, TimersWaitingAcrossTheEndOfAnEpochKeepTheirTimes) {
  TimerHelper h;
  h.init();
  runHours(h, 4);
  h.tick(TimerHelper::kEpochSecs - 4 * 3600 - 3);
  const std::vector<int> delays = {1000, 2990, 3010, 5500, 10000, 20000};
  std::vector<int> repeatedAt;  // now() of each run of a repeater with an upper-wheel cycle
  h.add(0, 6000, [&](int) { return repeatedAt.push_back(h.now()), true; });
  expectOnTime(delays, fireTimes(h, delays, 22), "across the epoch");
  ASSERT_EQ(repeatedAt.size(), 4u);
  EXPECT_LT(repeatedAt.back(), 20000);  // the clock went back by a whole epoch
}

TEST(TimerHelperLongRun, LongDelaysRunAfterManyEpochs) {
  TimerHelper h;
  h.init();
  const std::vector<int> delays = {73'800'000, 361'800'000, TimerHelper::kMaxDelay};  // 20.5 h, 100.5 h, 592 h
  std::vector<int> firedInHour(delays.size(), 0);
  int hour = 0;
  for (std::size_t i = 0; i < delays.size(); ++i)
    h.add(delays[i], 0, [&, i](int) { return firedInHour[i] = hour, false; });
  while (hour < 600) {
    ++hour;
    h.tick(3600.0f);
  }
  for (std::size_t i = 0; i < delays.size(); ++i)
    EXPECT_EQ(firedInHour[i], delays[i] / 3'600'000 + 1) << delays[i] << " ms";
}

TEST(TimerHelperLongRun, TickLongerThanAnyDelayRunsEverythingOnceAndTimeGoesOn) {
  TimerHelper h;
  h.init();
  std::vector<int> runs(3, 0);
  for (int i = 0; i < 3; ++i)
    h.add(std::vector<int>{0, 3'600'000, TimerHelper::kMaxDelay}[i], 0, [&, i](int) { return ++runs[i], true; });
  h.tick(1e9f);
  EXPECT_EQ(runs, (std::vector<int>{1, 1, 1}));
  const std::vector<int> delays = {100, 7000};
  expectOnTime(delays, fireTimes(h, delays, 8), "after a very long tick");
}

}  // namespace
