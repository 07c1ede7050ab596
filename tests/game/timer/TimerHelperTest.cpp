/*
 * Checks the timer wheels directly, without a player, by passing tick lengths by hand. Time
 * advances in jiffies of 20 ms; a delay is placed on one of several levels of dials, moves down as
 * the finer dial wraps, and ends in a due list that the tick runs. The fixture counts jiffies
 * beside the helper, and handlers made by record note their id and that count. A helper must be
 * initialised before timers are added, and it takes no more after release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/timer/TimerHelper.h"

using Game::Runtime::TimerHelper;
using Game::Runtime::Wheel;

namespace {

struct Fired {
  int sn;
  int jiffy;
  bool operator==(const Fired&) const = default;
};

// The fixture's clock sits half a jiffy out of phase, so every 20 ms tick
// completes exactly one jiffy; `jiffy` counts them from 1.
class TimerWheel : public ::testing::Test {
 protected:
  // After n ticks of 20 ms the clock stands near 10 + 20n ms, in the middle of a jiffy, so small
  // rounding errors cannot move a run into the neighbouring one.
  void SetUp() override {
    h.init();
    h.tick(0.01f);
  }
  void jiffies(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the tick, so that a handler running inside it records the jiffy being
      // completed.
      ++jiffy;
      h.tick(0.02f);
    }
  }
  std::function<bool(int)> record(bool again = false) {
    return [this, again](int sn) {
      runs.push_back({sn, jiffy});
      return again;
    };
  }
  // Timers held by every slot of every level, cancelled ones included.
  int heldTimers() const {
    // Count() leaves cancelled timers out, so only a walk over the slots shows whether they still
    // take up memory.
    int n = 0;
    for (int level = 0; level < TimerHelper::kLevels; ++level)
      for (const auto& slot : h.wheel(level).vecDial) n += slot.size();
    return n;
  }
  std::vector<int> jiffiesOf(int sn) const {
    std::vector<int> out;
    for (const Fired& r : runs)
      if (r.sn == sn) out.push_back(r.jiffy);
    return out;
  }

  TimerHelper h;
  int jiffy = 0;
  std::vector<Fired> runs;
};

TEST(TimerHelper, IdsStartAtOneAndAreNeverReused) {
  TimerHelper h;
  h.init();
  EXPECT_EQ(h.add(0, 0, [](int) { return false; }), 1);
  int second = h.add(100, 20, [](int) { return true; });
  EXPECT_EQ(second, 2);
  h.del(second);
  // The overload without a cycle takes a handler with no result and runs once. Id 2 is free again
  // by now but is not given out, so a stale id cannot hit a newer timer.
  EXPECT_EQ(h.add(0, [](int) {}), 3);
  EXPECT_EQ(h.Count(), 2);

  TimerHelper other;
  other.init();
  EXPECT_EQ(other.add(0, [](int) {}), 1);
}

// Ticks in seconds from a fresh clock, and the tick (1-based) in which a zero-delay
// timer runs: the first jiffy completes only once slightly more than 20 ms have passed.
struct FirstJiffyCase {
  const char* name;
  std::vector<float> ticks;
  // Counted from 1, because the test raises its counter before each tick.
  int runsInTick;
};

class FirstJiffy : public ::testing::TestWithParam<FirstJiffyCase> {};

TEST_P(FirstJiffy, ZeroDelayRunsOnceAtTheFirstCompletedJiffyWithItsId) {
  TimerHelper h;
  h.init();
  std::vector<std::pair<int, int>> seen;  // (sn, tick)
  int tick = 0;
  int sn = h.add(0, 0, [&](int id) {
    seen.emplace_back(id, tick);
    // The handler asks to go on, but a cycle of 0 makes it a one-shot all the same.
    return true;
  });
  for (float dt : GetParam().ticks) {
    ++tick;
    h.tick(dt);
  }
  // Five more jiffies would add further entries to `seen` if the timer were still alive.
  for (int i = 0; i < 5; ++i) h.tick(0.02f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_pair(sn, GetParam().runsInTick));
  EXPECT_EQ(h.Count(), 0);
}

// Exactly 20 ms completes nothing, so the first case runs in its second tick. Remainders add up: 5
// + 5 + 5 + 5.1 ms passes 20 ms in tick 4, and 19 + 0 + 1.1 ms in tick 3, where the empty tick
// neither completes a jiffy nor loses the remainder.
INSTANTIATE_TEST_SUITE_P(TimerHelper, FirstJiffy,
                         ::testing::Values(FirstJiffyCase{"ExactlyTwentyMsIsNotYetAJiffy", {0.02f, 0.02f}, 2},
                                           FirstJiffyCase{"ShortTicksCarryOver", {0.005f, 0.005f, 0.005f, 0.0051f}, 4},
                                           FirstJiffyCase{"NineteenMsThenOne", {0.019f, 0.0f, 0.0011f}, 3},
                                           FirstJiffyCase{"LongFirstFrame", {0.1f}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerWheel, DelayBelowOneWheelRunsAtJiffyDelayOver20PlusOne) {
  // A negative delay counts as 0. The division drops the remainder, so 20 and 39 both run at jiffy
  // 2, 999 at 49 + 1 = 50, and 5119, the last delay on the lowest level, at 256.
  const std::vector<int> delays = {-50, 0, 1, 19, 20, 39, 40, 100, 999, 5119};
  std::vector<std::pair<int, int>> expected;  // (sn, jiffy)
  for (int d : delays) expected.emplace_back(h.add(d, 0, record()), d < 0 ? 1 : d / 20 + 1);
  jiffies(300);
  for (auto [sn, j] : expected) EXPECT_EQ(jiffiesOf(sn), std::vector<int>{j}) << "timer " << sn;
}

// An upper-wheel slot is emptied only when the finer wheel wraps; a deadline that
// has passed by then runs at the next jiffy.
TEST_F(TimerWheel, DelaysFromAnUpperWheelRunOnceNeverEarlyAtMostAJiffyLate) {
  const std::vector<int> delays = {5120, 5125, 7775, 10225, 59990, 65535, 1310720};
  std::vector<std::pair<int, int>> due;  // (sn, earliest jiffy)
  for (int d : delays) due.emplace_back(h.add(d, 0, record()), d / 20 + 1);
  // The longest delay is due at 65536 + 1 and may be one jiffy late, so 65538 jiffies are the
  // fewest that cover it.
  jiffies(1310720 / 20 + 2);
  for (auto [sn, j] : due) {
    std::vector<int> at = jiffiesOf(sn);
    ASSERT_EQ(at.size(), 1u) << "timer " << sn;
    EXPECT_GE(at[0], j) << "timer " << sn;
    EXPECT_LE(at[0], j + 1) << "timer " << sn;
  }
}

// Where a delay is placed: the level and the slot's distance from that level's head.
struct Placement {
  int delay;
  int level;
  int slotFromHead;
};

TEST_F(TimerWheel, LevelAndSlotFollowTheRemainingDelay) {
  // The lowest level has 256 slots of one jiffy and so ends at 5119 ms. A slot of the next level
  // spans 256 jiffies, or 5120 ms, but its second slot starts at 10220, one jiffy short of twice
  // 5120. The same shift shows on level 3, where slot 1 starts at 671088620 and not at 671088640.
  const std::vector<Placement> table = {
      {0, 0, 0},         {19, 0, 0},
      {20, 0, 1},        {5119, 0, 255},
      {5120, 1, 0},      {10219, 1, 0},
      {10220, 1, 1},     {1310719, 1, 255},
      {1310720, 2, 0},   {335544319, 2, 255},
      {335544320, 3, 0}, {671088619, 3, 0},
      {671088620, 3, 1}, {TimerHelper::kMaxDelay, 3, 5},
  };
  // Once with every head at 0, once with heads moved on (and wrapping around the dial).
  for (int warmup : {0, 300}) {
    // 300 jiffies is more than one turn of the lowest dial, so its head has wrapped and the level
    // above has moved too.
    jiffies(warmup);
    for (const Placement& p : table) {
      int sn = h.add(p.delay, 0, record());
      const Wheel& w = h.wheel(p.level);
      const Game::Runtime::TimerList& slot = w.vecDial[(w.head + p.slotFromHead) % Wheel::dial_scale];
      ASSERT_NE(slot.back(), nullptr) << "delay " << p.delay << " after " << warmup;
      // New timers go to the end of their slot, so the last entry must be the one just added, even
      // with cancelled ones before it.
      EXPECT_EQ(slot.back()->sn, sn) << "delay " << p.delay << " after " << warmup;
      h.del(sn);
    }
  }
}

TEST_F(TimerWheel, LongFrameGathersEveryJiffyThenRunsEachDueTimerOnce) {
  std::vector<int> order;
  auto log = [&](bool again) {
    return [&order, again](int sn) {
      order.push_back(sn);
      return again;
    };
  };
  int at0 = h.add(0, 0, log(false));
  int at40 = h.add(40, 0, log(false));
  int at20 = h.add(20, 0, log(false));
  int repeater = h.add(0, 20, log(true));
  int at80 = h.add(80, 0, log(false));
  int at100 = h.add(100, 0, log(false));

  // The clock goes from 10 to 110 ms. Due timers run by jiffy first and by order of adding within
  // a jiffy, so the repeater comes right after at0. It runs once, although several of its cycles
  // fit into the frame.
  h.tick(0.1f);  // five jiffies
  EXPECT_EQ(order, (std::vector<int>{at0, repeater, at20, at40, at80}));

  // The repeater was placed again 20 ms after the end of the long frame.
  order.clear();
  h.tick(0.02f);
  EXPECT_EQ(order, std::vector<int>{at100});
  order.clear();
  // Placed again at jiffy 5 with 20 ms to wait, the repeater is due at 5 + 20 / 20 + 1 = 7, one
  // jiffy after at100.
  h.tick(0.02f);
  EXPECT_EQ(order, std::vector<int>{repeater});
}

TEST_F(TimerWheel, RepeatIsMeasuredFromTheEndOfTheTickThatRanIt) {
  int sn = h.add(0, 100, record(true));
  jiffies(5);  // runs at 1; due again at 7
  // The tick below bypasses jiffies(), so the count is moved by hand to the last jiffy of the long
  // frame. The run is noted as 8, and the next follow at 8 + 6 = 14 and 20.
  jiffy += 3;
  h.tick(0.06f);  // jiffies 6..8 in one frame: runs once, at its end
  jiffies(12);
  // Without the long frame it would run at 1, 7, 13, 19: a cycle waits like a delay.
  EXPECT_EQ(jiffiesOf(sn), (std::vector<int>{1, 8, 14, 20}));
}

// The callback contract: whether a timer runs again depends on its cycle and its result.
struct Contract {
  int cycle;
  bool again;
  int runsIn30Jiffies;
};

TEST_F(TimerWheel, HandlerResultAndCycleDecideWhetherATimerGoesOn) {
  // A cycle waits cycle / 20 + 1 jiffies. With 1 ms that is each jiffy, 30 runs; with 20 ms each
  // second one, 1 to 29, 15 runs; with 60 ms each fourth, 8 runs. A cycle of zero or less, or a
  // false result, ends the timer after its first run.
  const std::vector<Contract> table = {
      {0, true, 1}, {-5, true, 1}, {20, false, 1}, {1, true, 30}, {20, true, 15}, {60, true, 8},
  };
  std::vector<int> sns;
  for (const Contract& c : table) sns.push_back(h.add(0, c.cycle, record(c.again)));
  jiffies(30);
  int live = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(jiffiesOf(sns[i]).size(), static_cast<std::size_t>(table[i].runsIn30Jiffies))
        << "cycle " << table[i].cycle << " again " << table[i].again;
    // In this table, more than one run means that the timer is still going after 30 jiffies.
    live += table[i].runsIn30Jiffies > 1;
  }
  EXPECT_EQ(h.Count(), live);
}

// If the new timer ran within the same tick, a handler that keeps adding zero-delay timers would
// stop that tick from ending. An empty tick does not start it either: it needs a completed jiffy.
TEST_F(TimerWheel, ZeroDelayAddedByAHandlerWaitsForTheNextJiffy) {
  int inner = 0;
  h.add(0, 0, [&](int) {
    inner = h.add(0, 0, record());
    return false;
  });
  jiffies(1);
  EXPECT_TRUE(runs.empty());
  h.tick(0.0f);
  EXPECT_TRUE(runs.empty());
  jiffies(1);
  EXPECT_EQ(runs, (std::vector<Fired>{{inner, 2}}));
}

TEST_F(TimerWheel, HandlerThatDeletesItsOwnTimerEndsIt) {
  // Declared before the handler, which reads it by reference; add() returns the id only after the
  // handler has been made.
  int sn = 0;
  sn = h.add(0, 20, [&](int id) {
    runs.push_back({id, jiffy});
    h.del(sn);
    EXPECT_EQ(h.Count(), 0);
    // Asking for another run does not revive a timer that was deleted during its own run.
    return true;
  });
  jiffies(10);
  EXPECT_EQ(runs, (std::vector<Fired>{{sn, 1}}));
  EXPECT_EQ(h.Count(), 0);
}

TEST_F(TimerWheel, TimerDeletedFurtherDownTheDueListDoesNotRun) {
  // The victim is added after the killer and due in the same jiffy, so it already stands in the
  // due list when it is deleted. `later` is still in its slot when the timer at jiffy 2 deletes
  // it, one jiffy before its turn.
  int victim = 0;
  int killer = h.add(0, 0, [&](int id) {
    runs.push_back({id, jiffy});
    h.del(victim);
    return false;
  });
  int survivor = h.add(0, 0, record());
  victim = h.add(0, 0, record());
  int later = h.add(40, 0, record());
  h.add(20, 0, [&](int) {
    h.del(later);
    return false;
  });
  jiffies(5);
  EXPECT_EQ(runs, (std::vector<Fired>{{killer, 1}, {survivor, 1}}));
  EXPECT_EQ(h.Count(), 0);
}

TEST_F(TimerWheel, CancelledTimersNeverRunAndLeaveTheirSlotWhenItComesRound) {
  int near = h.add(60, 0, record());
  int upper = h.add(600000, 0, record());
  int done = h.add(0, 0, record());
  jiffies(1);
  h.del(upper);
  h.del(near);
  EXPECT_EQ(h.Count(), 0);
  // Deleting a finished, already cancelled or never issued id does nothing; above all it must not
  // lower the count a second time.
  for (int unknown : {done, near, upper, 0, -1, 999}) h.del(unknown);
  EXPECT_EQ(h.Count(), 0);
  // 31000 jiffies are 620 s, past the 600 s of the upper timer, so its slot has been emptied by
  // then.
  jiffies(31000);
  EXPECT_EQ(runs, (std::vector<Fired>{{done, 1}}));
  EXPECT_EQ(heldTimers(), 0);
}

// Timers an hour away, cancelled as fast as they are added, would otherwise
// pile up in their slot for an hour.
TEST_F(TimerWheel, FarCancelledTimersAreSweptOnceTheyOutnumberTheLiveOnes) {
  constexpr int kHour = 3'600'000;
  int kept = h.add(kHour, 0, record());
  for (int i = 1; i <= 20000; ++i) {
    // Each timer is cancelled at once, and a tick follows after every hundred, which gives the
    // helper its chance to sweep.
    h.del(h.add(kHour, 0, record()));
    if (i % 100 == 0) jiffies(1);
  }
  EXPECT_EQ(h.Count(), 1);
  // The bound is the live timer, a fixed allowance of 4096 and the 100 timers added between two
  // ticks. Without sweeping, the slots would hold 20001.
  EXPECT_LE(heldTimers(), 1 + 4096 + 100);
  // The live timer shares its part of the wheel with the swept ones and must still run exactly
  // once when its hour is over.
  jiffies(kHour / 20 + 2);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].sn, kept);
  EXPECT_EQ(heldTimers(), 0);
}

TEST_F(TimerWheel, ThrowingHandlerLeavesTickAndTheRestRunNextTick) {
  int failing = h.add(0, 20, [&](int id) -> bool {
    runs.push_back({id, jiffy});
    throw std::runtime_error("boom");
  });
  int first = h.add(0, 0, record());
  int second = h.add(0, 0, record());
  ++jiffy;
  // The exception leaves tick() and cuts the due list short. The two timers behind the failing one
  // stay in it, and the failing one still counts, hence 3.
  EXPECT_THROW(h.tick(0.02f), std::runtime_error);
  EXPECT_EQ(runs, (std::vector<Fired>{{failing, 1}}));
  EXPECT_EQ(h.Count(), 3);

  h.del(second);  // waiting in the due list
  h.tick(0.0f);   // no jiffy completes, the due list still runs
  EXPECT_EQ(runs, (std::vector<Fired>{{failing, 1}, {first, 1}}));
  EXPECT_EQ(h.Count(), 1);  // the failed timer, until deleted by id

  // The failed timer has a cycle of 20 ms but is not placed again, so ten more jiffies add no run.
  jiffies(10);
  EXPECT_EQ(runs.size(), 2u);
  h.del(failing);
  EXPECT_EQ(h.Count(), 0);
}

TEST_F(TimerWheel, FinishedAndCancelledTimersDropTheirHandlers) {
  auto token = std::make_shared<int>(0);
  auto holding = [token](int) { return true; };
  // Each timer holds its own copy of the token through its handler, so use_count tells which
  // handlers still exist.
  h.add(0, 0, holding);  // finishes
  int cancelled = h.add(5000, 0, holding);
  int deletesItself = 0;
  deletesItself = h.add(0, 20, [&, token](int) {
    h.del(deletesItself);
    return true;
  });
  int failed = h.add(20, 0, [token](int) -> bool { throw std::runtime_error("x"); });
  int repeating = h.add(0, 20, holding);
  h.del(cancelled);
  jiffies(1);
  // Jiffy 2 is when the 20 ms timer throws; the one-shot and the timer that deletes itself were
  // finished in jiffy 1.
  EXPECT_THROW(jiffies(1), std::runtime_error);
  h.del(failed);
  EXPECT_EQ(h.Count(), 1);
  EXPECT_EQ(token.use_count(), 1 + 1 + 1);  // ours, `holding`, the repeater
  // A handler cancelled between ticks is dropped before the next tick runs anything.
  h.del(repeating);
  // A tick of no length completes no jiffy, so the release of the handler cannot depend on its
  // slot coming round.
  h.tick(0.0f);
  EXPECT_EQ(token.use_count(), 2);
}

TEST_F(TimerWheel, HandlersCancelledInBulkAreAllDroppedByTheNextTick) {
  auto token = std::make_shared<int>(0);
  std::vector<int> sns;
  for (int i = 0; i < 1000; ++i) sns.push_back(h.add(1000 + i, 0, [token](int) { return false; }));
  for (int sn : sns) h.del(sn);
  // The delays are at least a second, so none of these timers is near its turn; the empty tick
  // alone has to let go of all 1000 handlers.
  h.tick(0.0f);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(h.Count(), 0);
  jiffies(100);
  EXPECT_TRUE(runs.empty());
}

TEST_F(TimerWheel, ReleaseDropsEverythingAndMayRunInsideAHandler) {
  auto token = std::make_shared<int>(0);
  h.add(0, 0, [&, token](int) {
    // Releasing inside a handler must leave the running function usable until it returns. Its true
    // result is then ignored, and the second due timer no longer runs.
    h.release();
    return true;
  });
  h.add(0, 0, record());
  h.add(900000, 0, [token](int) { return false; });
  jiffies(1);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(h.Count(), 0);
  // Only the test's own copy is left, so both the handler that was running and the one far up the
  // wheel are gone.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_THROW(h.add(0, 0, record()), std::logic_error);
}

TEST_F(TimerWheel, TickFromInsideAHandlerIsRefused) {
  bool refused = false;
  h.add(0, 0, [&](int) {
    try {
      // The nested call throws; catching it here lets the handler end normally, so the outer tick
      // is not disturbed.
      h.tick(0.02f);
    } catch (const std::logic_error&) {
      refused = true;
    }
    return false;
  });
  jiffies(1);
  EXPECT_TRUE(refused);
}

struct BadUse {
  const char* name;
  std::function<void(TimerHelper&)> call;
  // A part of the expected message, so that a different error from the same call does not pass.
  const char* mentions;
};

class TimerHelperBadUse : public ::testing::TestWithParam<BadUse> {};

TEST_P(TimerHelperBadUse, FailsWithAMessageNamingTheFault) {
  TimerHelper h;
  // One case needs a helper that was never initialised; the others start from a working one.
  if (std::string(GetParam().name) != "AddBeforeInit") h.init();
  try {
    GetParam().call(h);
    // FAIL returns from the test at this point, so it is reached only when the call did not throw.
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
  // A refused call must leave no timer behind.
  EXPECT_EQ(h.Count(), 0);
}

// A valid handler for the cases where another argument is at fault, so that the handler check
// cannot be what fails.
const auto never = [](int) { return false; };

// A cycle is limited as a delay is, since it becomes the delay of the next run. NaN needs its own
// case because it compares false with any number, so a plain test for a negative value would let
// it through.
INSTANTIATE_TEST_SUITE_P(
    TimerHelper, TimerHelperBadUse,
    ::testing::Values(
        BadUse{"AddBeforeInit", [](TimerHelper& h) { h.add(0, 0, never); }, "not initialised"},
        BadUse{"InitTwice", [](TimerHelper& h) { h.init(); }, "already initialised"},
        BadUse{"EmptyHandler", [](TimerHelper& h) { h.add(0, 0, std::function<bool(int)>()); }, "handler"},
        BadUse{"EmptyOneShotHandler", [](TimerHelper& h) { h.add(0, std::function<void(int)>()); }, "handler"},
        BadUse{"DelayTooLong", [](TimerHelper& h) { h.add(TimerHelper::kMaxDelay + 1, 0, never); }, "delay of"},
        BadUse{"CycleTooLong", [](TimerHelper& h) { h.add(0, INT32_MAX, never); }, "cycle of"},
        BadUse{"NegativeTick", [](TimerHelper& h) { h.tick(-0.01f); }, "deltaTime"},
        BadUse{"NanTick", [](TimerHelper& h) { h.tick(std::numeric_limits<float>::quiet_NaN()); }, "deltaTime"},
        BadUse{"InfiniteTick", [](TimerHelper& h) { h.tick(std::numeric_limits<float>::infinity()); }, "deltaTime"},
        BadUse{"TickAfterRelease",
               [](TimerHelper& h) {
                 h.release();
                 h.tick(0.02f);
               },
               "released"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
