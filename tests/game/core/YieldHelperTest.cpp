/*
 * Checks a helper that hands out wait objects and, while its static switch is on, shares one per
 * kind and one per duration. The switch and the request counter outlive a single test, so counts
 * are compared with a value read beforehand and the switch is turned on again after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "game/core/YieldHelper.h"

namespace {

using Game::Runtime::YieldHelper;

TEST(YieldHelper, SharesOneObjectPerKindAndCountsEveryRequest) {
  int before = YieldHelper::useCount;
  auto a = YieldHelper::GetWaitForSeconds(0.5f);
  auto b = YieldHelper::GetWaitForSeconds(0.5f);
  EXPECT_EQ(a, b);
  EXPECT_EQ(YieldHelper::useCount, before + 2);
  EXPECT_DOUBLE_EQ(a->seconds(), 0.5);

  auto other = YieldHelper::GetWaitForSeconds(1.5f);
  EXPECT_NE(other, a);
  EXPECT_DOUBLE_EQ(other->seconds(), 1.5);

  EXPECT_EQ(YieldHelper::EndOfFrame(), YieldHelper::EndOfFrame());
  EXPECT_EQ(YieldHelper::FixUpdate(), YieldHelper::FixUpdate());
  EXPECT_EQ(YieldHelper::EndOfFrame()->kind(), Engine::YieldInstruction::Kind::EndOfFrame);
  EXPECT_EQ(YieldHelper::FixUpdate()->kind(), Engine::YieldInstruction::Kind::FixedUpdate);
  // Three timed requests, four in the two identity checks and two in the kind checks: 3 + 4 + 2 =
  // 9.
  EXPECT_EQ(YieldHelper::useCount, before + 9);
}

TEST(YieldHelper, DisabledGivesANewObjectEachTimeAndStillCounts) {
  // Fetched while sharing is on, to compare with the objects handed out after it is switched off.
  auto shared = YieldHelper::GetWaitForSeconds(0.5f);
  auto sharedFrame = YieldHelper::EndOfFrame();
  auto sharedStep = YieldHelper::FixUpdate();
  YieldHelper::Enable = false;
  int before = YieldHelper::useCount;
  auto a = YieldHelper::GetWaitForSeconds(0.5f);
  auto b = YieldHelper::GetWaitForSeconds(0.5f);
  EXPECT_NE(a, b);
  EXPECT_NE(a, shared);
  EXPECT_DOUBLE_EQ(a->seconds(), 0.5);
  EXPECT_NE(YieldHelper::EndOfFrame(), sharedFrame);
  EXPECT_NE(YieldHelper::FixUpdate(), sharedStep);
  EXPECT_EQ(YieldHelper::useCount, before + 4);

  // Switching back returns the objects shared before.
  YieldHelper::Enable = true;
  EXPECT_EQ(YieldHelper::GetWaitForSeconds(0.5f), shared);
  EXPECT_EQ(YieldHelper::EndOfFrame(), sharedFrame);
}

TEST(YieldHelper, ClearWaitForSecondsForgetsTheCachedObjects) {
  auto first = YieldHelper::GetWaitForSeconds(2);
  YieldHelper::ClearWaitForSeconds();
  auto second = YieldHelper::GetWaitForSeconds(2);
  EXPECT_NE(first, second);
  // The cache fills again after being cleared: the second object is now the shared one.
  EXPECT_EQ(YieldHelper::GetWaitForSeconds(2), second);
}

TEST(YieldHelper, NaNSecondsAreRefused) {
  // NaN does not equal itself, so it cannot serve as a lookup key by equality. The refusal must
  // also leave the counter untouched.
  int before = YieldHelper::useCount;
  EXPECT_THROW(YieldHelper::GetWaitForSeconds(std::nanf("")), std::invalid_argument);
  EXPECT_EQ(YieldHelper::useCount, before);
}

}  // namespace
