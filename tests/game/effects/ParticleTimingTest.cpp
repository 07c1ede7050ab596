/*
 * Covers two time calculations for particle effects. The first finds the length of an effect from
 * the particle systems below a transform, and its test adds systems one by one so that each
 * expected maximum builds on the previous one. The second is a component that drives a material's
 * "_BurnAmount" after a delay, sampled once a frame on a fixed clock and then restarted by
 * switching its object off and on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/ParticleBornControl.h"
#include "game/effects/ParticleUtility.h"
#include "support/PlayerFrames.h"

namespace {

using Game::Runtime::ParticleBornControl;
using Game::Runtime::ParticleUtility;

class ParticleTimingTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::SceneManager::CreateScene("particle timing"); }
  void TearDown() override { Engine::SceneManager::UnloadAll(); }

  // Builds one particle system on an object of its own, under the parent if one is given. The
  // tests use a rate of 0 for a system that emits only in bursts.
  Engine::ParticleSystem* system(Engine::GameObject* parent, float delay, float lifetime, float duration,
                                 float rate, bool emitting = true) {
    auto* go = new Engine::GameObject("ps");
    if (parent != nullptr) go->transform()->SetParent(parent->transform());
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    ps->main()->startDelay = delay;
    ps->main()->startLifetime = lifetime;
    ps->main()->duration = duration;
    ps->emission()->rateOverTime = rate;
    ps->emission()->enabled = emitting;
    return ps;
  }
};

TEST_F(ParticleTimingTest, LengthIsTheLongestDelayPlusPlayTimeAmongEmittingSystems) {
  auto* root = new Engine::GameObject("fx");
  // With no particle system below the root the length is 0, not an error.
  EXPECT_FLOAT_EQ(ParticleUtility::ParticleSystemLength(root->transform()), 0);

  system(root, 0.5f, 1, 2, 10);  // rate > 0: max(duration, lifetime) = 2, plus the delay
  EXPECT_FLOAT_EQ(ParticleUtility::ParticleSystemLength(root->transform()), 2.5f);

  system(root, 0.25f, 3, 9, 0);  // bursts only: the lifetime counts, not the duration
  EXPECT_FLOAT_EQ(ParticleUtility::ParticleSystemLength(root->transform()), 3.25f);

  system(root, 0, 20, 20, 10, false);  // emission off: ignored
  auto* asleep = system(root, 4, 1, 1, 5);
  asleep->gameObject()->SetActive(false);  // inactive ones count
  // The inactive system gives 4 + max(1, 1) = 5, which beats the earlier 3.25. The system with
  // emission off would have given 20 had it counted.
  EXPECT_FLOAT_EQ(ParticleUtility::ParticleSystemLength(root->transform()), 5);
}

constexpr const char* kDissolve = R"({"name": "Test/Dissolve",
  "properties": [{"name": "_BurnAmount", "type": "Float", "default": 0.5}],
  "passes": [{"vertex": "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
              "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"}]})";

TEST_F(ParticleTimingTest, BurnAmountWaitsForTheDelayThenRisesToOneAndStays) {
  // An eighth of a second is exact in binary, so the clock hits the 0.5 s delay on frame 4 without
  // rounding drift.
  Engine::Player player{{.fixedDt = 0.125, .unpaced = true}};
  auto shader = Engine::Shader::Parse(kDissolve, "Dissolve.shader");
  Engine::Material material(shader.get());
  auto* go = new Engine::GameObject("burn");
  // The object stays inactive until the fields are set, so the component is first enabled with its
  // material, delay and duration in place. Activation alone then takes the amount from its default
  // 0.5 to 0, before a frame has run.
  go->SetActive(false);
  auto* born = go->AddComponent<ParticleBornControl>();
  born->material = &material;
  born->delay = 0.5f;
  born->duraction = 1;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(material.GetFloat("_BurnAmount"), 0);

  std::vector<float> seen;
  for (int i = 0; i < 14; ++i) {
    TestSupport::PlayerFrames::Run(player, 1);
    seen.push_back(material.GetFloat("_BurnAmount"));
  }
  // Frames 1 to 3 are the delay (its clock reaches 0.5 on frame 4, which then
  // counts); an eighth a frame after that, one step past 1, then still.
  const std::vector<float> want = {0, 0, 0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1, 1.125f, 1.125f, 1.125f};
  // The size is asserted first because the loop indexes seen by the positions of want.
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-4) << "frame " << i + 1;

  // Enabling again restarts the component without a frame in between: its time and the amount,
  // which had stopped at 1.125, are both back at 0.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(born->time, 0);
  EXPECT_FLOAT_EQ(material.GetFloat("_BurnAmount"), 0);
}

}  // namespace
