/*
 * Checks helpers that start tweens from script-style callbacks taking a Variant. Each test starts
 * a tween, steps the player in quarter seconds and compares the values handed to the callback, the
 * moved transform or the number of live tweens. Values run from a given start to a given end in a
 * given time, while moves run at a speed and can be redirected on the way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/TweenUtility.h"
#include "reflect/Convert.h"
#include "support/PlayerFrames.h"
#include "tween/TweenManager.h"

namespace {

using Engine::Vector3;
using Game::Runtime::TweenUtility;

class TweenUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time scale is global state and outlives a test, so it is set here rather than assumed to
    // be 1.
    Engine::Time::SetTimeScale(1);
    Engine::SceneManager::CreateScene("tween test");
  }
  void TearDown() override {
    // Tweens live in a global manager. They are killed before the scene unloads, so none is left
    // working on a transform that is gone.
    Tween::TweenManager::KillAll(false);
    Engine::SceneManager::UnloadAll();
  }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }

  Engine::Player player{{.fixedDt = 0.25, .unpaced = true}};
};

TEST_F(TweenUtilityTest, FloatValuesRunLinearlyFromTheGivenStartAndCompleteOnce) {
  float scriptValue = 100;  // what the script holds: never read by the tween
  std::vector<double> seen;
  int completed = 0;
  TweenUtility::TweenFloatValue(
      2, [&](const Reflect::Variant& v) { seen.push_back(v.AsFloat()), scriptValue = static_cast<float>(v.AsFloat()); },
      4, 1, [&] { ++completed; });
  frames(6);
  // One second is four frames, each adding (4 - 2) / 4 = 0.5 to the start of 2. The start itself
  // is not reported, and the two spare frames add neither a value nor a second completion.
  EXPECT_EQ(seen, (std::vector<double>{2.5, 3, 3.5, 4}));
  EXPECT_FLOAT_EQ(scriptValue, 4);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenUtilityTest, ATweenWithoutCallbacksStillRunsToItsEnd) {
  Tween::Tweener* tween = TweenUtility::TweenFloatValue(0, nullptr, 1, 0.5f, nullptr);
  EXPECT_EQ(tween->GetEase(), Tween::Ease::Linear);
  EXPECT_EQ(Tween::TweenManager::Count(), 1);
  // Half a second takes two frames; the third leaves room for the finished tween to be removed
  // from the manager.
  frames(3);
  EXPECT_EQ(Tween::TweenManager::Count(), 0);
}

TEST_F(TweenUtilityTest, IntAndVectorValuesKeepTheDefaultEaseAndArriveTyped) {
  std::vector<std::int64_t> ints;
  std::vector<Vector3> vectors;
  Tween::Tweener* i = TweenUtility::TweenIntValue(0, [&](const Reflect::Variant& v) { ints.push_back(v.AsInt()); },
                                                  100, 1, nullptr);
  Tween::Tweener* v = TweenUtility::TweenVector3Value(
      Vector3{0, 0, 0}, [&](const Reflect::Variant& x) { vectors.push_back(Reflect::Convert<Vector3>::From(x)); },
      Vector3{0, 8, 0}, 1, nullptr);
  EXPECT_EQ(i->GetEase(), Tween::kDefaultEase);
  EXPECT_EQ(v->GetEase(), Tween::kDefaultEase);
  frames(2);
  // The counts are asserted because the checks below index the second entry. Two frames are half
  // of the one second, and three quarters of the way is 75 of 100 and 6 of 8.
  ASSERT_EQ(ints.size(), 2u);
  ASSERT_EQ(vectors.size(), 2u);
  // Halfway through, the default ease has gone three quarters of the way.
  EXPECT_EQ(ints[1], 75);
  EXPECT_FLOAT_EQ(vectors[1].y, 6);
}

TEST_F(TweenUtilityTest, MoveGoesAtItsSpeedAndChangeSendsItOnFromWhereItIs) {
  auto* go = new Engine::GameObject("mover");
  std::vector<Tween::Tweener*> updates;
  int completed = 0;
  // The update callback receives the tweener itself rather than the position, which is how a
  // script gets hold of the tween it may want to redirect.
  Tween::Tweener* move = TweenUtility::TweenMove(
      go->transform(), [&](const Reflect::Variant& v) { updates.push_back(static_cast<Tween::Tweener*>(v.AsObject())); },
      Vector3{10, 0, 0}, 8, [&] { ++completed; });
  EXPECT_TRUE(move->IsSpeedBased());
  frames(2);  // 2 units a frame, linear
  EXPECT_FLOAT_EQ(go->transform()->position().x, 4);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0], move);

  TweenUtility::ChangeTweenMove(move, Vector3{4, 6, 0}, 4);  // 1 unit a frame now, 6 to go
  // The new path leads from (4, 0, 0) to (4, 6, 0), so x stays at 4 and y is 3 after three frames.
  // The end comes on the sixth frame, and the completion callback given to the first call still
  // fires, once.
  frames(3);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 4);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 3);
  EXPECT_EQ(completed, 0);
  frames(4);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 6);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenUtilityTest, AMissingTransformOrTweenIsRefused) {
  EXPECT_THROW(TweenUtility::TweenMove(nullptr, nullptr, Vector3{1, 0, 0}, 1, nullptr), std::invalid_argument);
  EXPECT_THROW(TweenUtility::ChangeTweenMove(nullptr, Vector3{1, 0, 0}, 1), std::invalid_argument);
  // A refused call must throw before it registers anything, or a tween without a target would be
  // left running.
  EXPECT_EQ(Tween::TweenManager::Count(), 0);
}

}  // namespace
