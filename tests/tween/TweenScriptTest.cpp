/*
 * Drives tweens from Lua through the script bindings and reads the results back as script values.
 * Frames last 0.1 s, as TweenFixture sets up, so the expected numbers follow from counting frames.
 * Errors raised by the tween code must reach the caller as ScriptError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "TweenFixture.h"
#include "lua/LuaEnv.h"
#include "lua/ScriptError.h"

namespace {

class TweenScriptTest : public TweenFixture {
 protected:
  // Takes the chunk's first result; at(0) throws if the chunk returned nothing.
  double Number(std::string_view code) { return env.DoString(code).at(0).AsFloat(); }

  // One environment serves the whole test, so globals set in one chunk are visible in the next.
  // Locals would end with their chunk.
  Lua::LuaEnv env;
};

TEST_F(TweenScriptTest, ScriptsStartPauseChangeAndKillTweens) {
  env.DoString(R"(
    value, done = -1, 0
    tween = Tween.TweenManager.ToFloat(0, 10, 1, function(v) value = v end)
    tween:SetEase(Tween.Ease.Linear):OnComplete(function() done = done + 1 end)
  )");
  frames(2);
  EXPECT_NEAR(Number("return value"), 2, 1e-4);
  env.DoString("tween:Pause()");
  frames(3);
  EXPECT_NEAR(Number("return value"), 2, 1e-4);
  env.DoString("tween:Play() tween:ChangeEndValue(12, true)");
  frames(5);
  EXPECT_NEAR(Number("return value"), 7, 1e-4);  // from 2 towards 12, half-way
  // Complete works within the call: value and done are read without another frame.
  env.DoString("tween:Complete()");
  EXPECT_EQ(Number("return value"), 12);
  EXPECT_EQ(Number("return done"), 1);

  // Killed before its first step, this tween never calls its setter, so `value` stays at 12.
  env.DoString(R"(
    other = Tween.TweenManager.ToFloat(0, 10, 1, function(v) value = v end)
    other:Kill(false)
  )");
  frames(2);
  EXPECT_EQ(Number("return value"), 12);
  EXPECT_EQ(Number("return done"), 1);
}

TEST_F(TweenScriptTest, ScriptsMoveATransformAndSeeTheTweenEnd) {
  env.DoString(R"(
    mover = Engine.GameObject("Mover")
    move = Tween.TweenManager.Move(mover.transform, Engine.Vector3(0, 0, 4), 8):SetSpeedBased(true)
    move:SetEase(Tween.Ease.Linear)
  )");
  // With a speed the third argument is units per second: 4 units at 8 take 0.5 s.
  EXPECT_EQ(Number("return move.Duration"), 0.5);
  frames(2);
  EXPECT_NEAR(Number("return mover.transform.position.z"), 1.6, 1e-4);
  // The move restarts at z 1.6, and 3.2 units at speed 8 take 0.4 s, which is the four frames
  // below.
  env.DoString("move:ChangeEndValue(Engine.Vector3(0, 0, -1.6), true)");
  frames(4);
  EXPECT_NEAR(Number("return mover.transform.position.z"), -1.6, 1e-4);
  EXPECT_TRUE(env.DoString("return move:IsNull()").at(0).AsBool()) << "an ended tween reads as null";
  EXPECT_THROW(env.DoString("move:Kill()"), Lua::ScriptError);
  EXPECT_THROW(env.DoString("Tween.TweenManager.Move(nil, Engine.Vector3(0, 0, 1), 1)"), Lua::ScriptError);
}

TEST_F(TweenScriptTest, ScriptsDelayATweenAndGiveItAnEngineObjectAsTarget) {
  env.DoString(R"(
    value, done = -1, 0
    holder = Engine.GameObject("Holder")
    tween = Tween.TweenManager.ToFloat(0, 10, 1, function(v) value = v end)
    tween:SetEase(Tween.Ease.Linear):SetDelay(0.2):SetTarget(holder):OnComplete(function() done = done + 1 end)
  )");
  EXPECT_NEAR(Number("return tween.Delay"), 0.2, 1e-6);
  frames(1);
  EXPECT_EQ(Number("return value"), -1);
  // Four frames make 0.4 s; less the delay of 0.2 s, the tween has run 0.2 s and stands at 2.
  frames(3);
  EXPECT_NEAR(Number("return value"), 2, 1e-4);
  // Once its target is gone the tween ends without another setter call and without its completion
  // callback.
  env.DoString("Engine.Object.DestroyImmediate(holder)");
  frames(10);
  EXPECT_NEAR(Number("return value"), 2, 1e-4);
  EXPECT_EQ(Number("return done"), 0);
  EXPECT_TRUE(env.DoString("return tween:IsNull()").at(0).AsBool());
  EXPECT_THROW(env.DoString("Tween.TweenManager.ToFloat(0, 1, 1):SetDelay(-1)"), Lua::ScriptError);
}

}  // namespace
