#pragma once
// Frames of exactly 0.1 s at time scale 1, and a float that the tweens drive.
#include <gtest/gtest.h>

#include "engine/frame/Time.h"
#include "engine/player/Player.h"
#include "support/PlayerFrames.h"
#include "tween/TweenManager.h"

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { Engine::Time::SetTimeScale(1); }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  // A linear tween of `value` from `from` to `to` over `duration`, counting its callbacks.
  Tween::Tweener* linear(float from, float to, float duration) {
    return Tween::TweenManager::ToFloat(from, to, duration, [this](float v) { value = v; })
        ->SetEase(Tween::Ease::Linear)
        ->OnUpdate([this] { ++updates; })
        ->OnComplete([this] { ++completions; });
  }

  Engine::Player player{{.fixedDt = 0.1, .unpaced = true}};
  float value = -1;
  int updates = 0;
  int completions = 0;
};
