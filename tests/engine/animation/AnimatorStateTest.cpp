/*
 * Checks the animator's state machine: state info, jumps, triggers, exit times, cross-fades,
 * refused times and speed. All tests use the fixture's controller, where Walk loops each second
 * with y going from 0 to 1 and back, and Jump holds y at 5 for half a second. The height therefore
 * tells which state poses the object, and a blend shows as a value between. Most tests call Update
 * directly; the speed test runs player frames.
 */
#include <gmock/gmock.h>

#include <limits>

#include "AnimationFixture.h"
#include "engine/core/Transform.h"
#include "reflect/Registry.h"
#include "support/LogCapture.h"

namespace AnimationTest {
namespace {

using ::testing::ElementsAre;

class AnimatorStates : public AnimationFixture {};

TEST_F(AnimatorStates, StateInfoCarriesTheHashesScriptsComputeWithStringToHash) {
  // The hash is the CRC-32 of the text, so its values are fixed.
  EXPECT_EQ(Engine::Animator::StringToHash("Walk"), 765711723);
  EXPECT_EQ(Engine::Animator::StringToHash("Base Layer.Walk"), 81563449);
  const Reflect::TypeInfo* type = Reflect::Registry::Find("Engine.Animator");
  ASSERT_NE(type, nullptr);
  const auto* method = type->FindMethod("StringToHash");
  ASSERT_NE(method, nullptr);
  Reflect::Variant args[] = {Reflect::Variant("Base Layer.Jump")};
  // The same function reached through reflection, with a null target because it is static.
  EXPECT_EQ(method->overloads[0].Call(nullptr, args).AsInt(), 788460410);

  Engine::Animator* animator = MakeHero();
  animator->Update(1.5f);
  Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Engine::Animator::StringToHash("Walk"));
  // The full path is the layer's name, a dot and the state's name; the short hash covers the
  // state's name alone.
  EXPECT_EQ(info.fullPathHash, Engine::Animator::StringToHash("Base Layer.Walk"));
  // Counts finished loops too: one and a half passes read 1.5, not 0.5.
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5);
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_TRUE(info.loop);
  EXPECT_TRUE(info.IsName("Walk"));
  EXPECT_TRUE(info.IsName("Base Layer.Walk"));
  EXPECT_FALSE(info.IsName("Jump"));
  EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0)->clip()->name(), "Walk");
  EXPECT_THROW(animator->GetCurrentAnimatorStateInfo(1), std::out_of_range);

  // Without a controller, layer 0 gives empty info, whereas an unknown layer on a working animator
  // throws, as above.
  Engine::Animator bare;
  EXPECT_EQ(bare.GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
  EXPECT_TRUE(bare.GetCurrentAnimatorClipInfo(0).empty());
}

TEST_F(AnimatorStates, PlayJumpsToATimeAndUpdateZeroAppliesThePoseAtOnce) {
  Engine::Animator* animator = MakeHero();
  // The time is a fraction of the clip; Walk lasts one second, so 0.5 is also 0.5 s, the peak of
  // y.
  animator->Play("Walk", 0, 0.5f);
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->transform()->localPosition().y, 1);
  EXPECT_FLOAT_EQ(animator->transform()->Find("Arm")->localPosition().x, 1);

  // Playing the state that plays already keeps its time, unless a time is given.
  animator->Play("Walk");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  // The explicit 0 restarts the state although it is already playing, and the state is found by
  // its full path.
  animator->Play("Base Layer.Walk", -1, 0);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  TestSupport::LogCapture log;
  // An unknown state is only a warning, and the current one plays on.
  animator->Play("Run");
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "State could not be found")) << log.All();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(AnimatorStates, ATriggerFiresItsTransitionOnceAndAnExitTimeLeadsBack) {
  Engine::Animator* animator = MakeHero();
  animator->SetTrigger("Jump");
  animator->Update(0.1f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // Taking the transition clears the trigger. Left set, it would fire the transition from Any
  // again.
  EXPECT_FALSE(animator->GetBool("Jump"));  // consumed
  animator->Update(0);
  EXPECT_FLOAT_EQ(animator->transform()->localPosition().y, 5);
  EXPECT_THAT(journal_, ElementsAre("hero:Start(7)"));
  // The exit time of 1 means one full pass of the clip, 0.5 s here, and 0.6 goes beyond it.
  animator->Update(0.6f);  // past the jump's end: back to walking
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

  TestSupport::LogCapture log;
  animator->SetFloat("Missing", 1);
  EXPECT_TRUE(log.Has(Engine::LogType::Warning, "Parameter 'Missing' does not exist.")) << log.All();
}

TEST_F(AnimatorStates, CrossFadeBlendsFromTheCurrentStateToTheNext) {
  Engine::Animator* animator = MakeHero();
  animator->Play("Walk", 0, 0.5f);  // y = 1
  animator->CrossFadeInFixedTime("Jump", 0.4f);
  animator->Update(0.2f);           // halfway: from walk's y towards 5
  EXPECT_TRUE(animator->IsInTransition(0));
  // Until the fade ends, the old state stays the current one and the target is reported as the
  // next.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Jump"));
  float walkY = 1 - 0.4f;  // walk at 0.7 s
  // Walk falls by 2 per second from its peak, so y is 0.6 after 0.2 s. Half of the 0.4 s fade has
  // passed, giving 0.6 + 4.4 * 0.5 = 2.8.
  EXPECT_NEAR(animator->transform()->localPosition().y, walkY + (5 - walkY) * 0.5f, 1e-4);
  animator->Update(0.2f);
  EXPECT_FALSE(animator->IsInTransition(0));
  // At most 0.4 s of Jump has played, less than its 0.5 s, so its exit back to Walk is not yet
  // due.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  EXPECT_FLOAT_EQ(animator->transform()->localPosition().y, 5);
}

TEST_F(AnimatorStates, TimesThatAreNoNumbersAreRefused) {
  Engine::Animator* animator = MakeHero();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(animator->Update(nan), std::invalid_argument);
  EXPECT_THROW(animator->Update(inf), std::invalid_argument);
  EXPECT_THROW(animator->Play("Walk", 0, nan), std::invalid_argument);
  EXPECT_THROW(animator->CrossFadeInFixedTime("Jump", nan), std::invalid_argument);
  // Reaching the peak after exactly 0.5 s shows that the refused calls left the playhead at 0.
  animator->Update(0.5f);
  EXPECT_FLOAT_EQ(animator->transform()->localPosition().y, 1);
  // A curve does not throw on NaN but gives a plain number; the first and last keys here both hold
  // 0.
  EXPECT_FLOAT_EQ(controller_->animationClips()[0]->curves()[0].curve.Evaluate(nan), 0);
}

TEST_F(AnimatorStates, SpeedScalesTheAnimatorsTime) {
  Engine::Animator* animator = MakeHero();
  animator->SetSpeed(2);
  RunFrames(2);
  // Two frames of 0.1 s at double speed give 0.4.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5);
  // A disabled animator is passed over by the frames and keeps its time.
  animator->SetEnabled(false);
  RunFrames(2);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-5);
}

}  // namespace
}  // namespace AnimationTest
