/*
 * Checks the sliding-window byte rate with hand-fed times, so no clock or network is involved.
 */
#include "framework/webrequest/DownloadSpeed.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The sum is divided by the whole window, even when less time has passed. A sample exactly one
// window old no longer counts: in "steady" the one at 10.0 is gone by 11.0, leaving 4 * 250 =
// 1000.
TEST(DownloadSpeed, AveragesTheBytesOfTheLastWindow) {
  using Samples = std::vector<std::pair<double, long>>;
  struct Case {
    const char* name;
    Samples samples;
    double at;
    double expected;
  } cases[] = {
      {"nothing yet", {}, 5.0, 0},
      {"rising over the first window", {{10.0, 500}}, 10.0, 500},
      {"steady", {{10.0, 250}, {10.25, 250}, {10.5, 250}, {10.75, 250}, {11.0, 250}}, 11.0, 1000},
      {"samples a window old are forgotten", {{10.0, 900}, {10.5, 100}}, 11.0, 100},
      {"quiet for a window", {{10.0, 900}, {10.5, 100}}, 11.5, 0},
      {"one instant twice", {{10.0, 100}, {10.0, 100}}, 10.2, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framework::DownloadSpeed speed(1.0);
    for (const auto& [time, bytes] : c.samples) speed.Add(time, bytes);
    EXPECT_DOUBLE_EQ(speed.BytesPerSecond(c.at), c.expected);
  }
}

// Both samples lie within the last 0.5 s: 200 bytes / 0.5 s = 400.
TEST(DownloadSpeed, AShorterWindowScalesUp) {
  Framework::DownloadSpeed speed(0.5);
  speed.Add(1.0, 100);
  speed.Add(1.25, 100);
  EXPECT_DOUBLE_EQ(speed.BytesPerSecond(1.4), 400);
}

}  // namespace
