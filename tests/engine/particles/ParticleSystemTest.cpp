/*
 * Checks particle systems by exact counts, on a player whose frames last 1/8 s. The shared system
 * emits eight particles a second, so one is born per frame and lives eight frames, and most
 * expected numbers follow from that. Systems start by themselves unless play on awake is switched
 * off; tests then advance them either with player frames or directly with Simulate and Emit, which
 * need no frame.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/player/Player.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"

namespace ParticleTest {
namespace {

using Engine::ParticleSystem;

class ParticleSystems : public testing::Test {
 protected:
  // An eighth of a second is exact in binary, so counts come out exact.
  void SetUp() override {
    player_ = std::make_unique<Engine::Player>(Engine::PlayerOptions{.fixedDt = 0.125, .unpaced = true});
    Engine::SceneManager::CreateScene("particles");
  }
  void TearDown() override {
    // The scene's objects are destroyed while the player still exists.
    Engine::SceneManager::UnloadAll();
    player_.reset();
  }

  // Eight particles a second living one second, for two seconds, not looping.
  static ParticleSystem* MakeSystem(const std::string& name = "fx", std::uint32_t seed = 7) {
    // With a rate of 8 and a frame of 0.125 s, a frame adds one particle, and a particle born in
    // frame n is gone in frame n + 8. Sixteen are born over the two seconds.
    auto* ps = (new Engine::GameObject(name))->AddComponent<ParticleSystem>();
    ps->main()->duration = 2;
    ps->main()->loop = false;
    ps->main()->startLifetime = 1;
    ps->emission()->rateOverTime = 8;
    // Automatic seeding is turned off so that the seed set next stays in force and a run can be
    // repeated.
    ps->SetUseAutoRandomSeed(false);
    ps->SetRandomSeed(seed);
    return ps;
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) player_->RunFrame();
  }

  std::unique_ptr<Engine::Player> player_;
};

TEST_F(ParticleSystems, CountsFollowRateLifetimeAndDurationAndTheSystemStopsAfterBoth) {
  ParticleSystem* ps = MakeSystem();
  struct Mark {
    int frame;  // after this many frames of 1/8 s
    int count;
    bool emitting, stopped;
  };
  // The count climbs to 8 by frame 8, then births and deaths balance. Emission ends at frame 16,
  // after 2 s, and the count falls by one a frame until the last particle dies in frame 24. From
  // 16 to 23 the system no longer emits but still counts as playing.
  const std::vector<Mark> marks = {{1, 1, true, false},   {4, 4, true, false},   {8, 8, true, false},
                                   {12, 8, true, false},  {16, 8, false, false}, {17, 7, false, false},
                                   {23, 1, false, false}, {24, 0, false, true},  {30, 0, false, true}};
  int done = 0;
  for (const Mark& m : marks) {
    // Marks hold absolute frames, so only the difference to the previous mark is run; they must
    // stay in ascending order.
    RunFrames(m.frame - done);
    done = m.frame;
    EXPECT_EQ(ps->particleCount(), m.count) << "frame " << m.frame;
    EXPECT_EQ(ps->isEmitting(), m.emitting) << "frame " << m.frame;
    EXPECT_EQ(ps->isStopped(), m.stopped) << "frame " << m.frame;
    EXPECT_EQ(ps->isPlaying(), !m.stopped) << "frame " << m.frame;
  }
}

TEST_F(ParticleSystems, BurstsAndTheStartDelayComeAtTheirTimes) {
  ParticleSystem* ps = MakeSystem();
  // With no steady rate, the particles counted below come from the burst alone.
  ps->emission()->rateOverTime = 0;
  auto burst = Reflect::MakeRef<Engine::ParticleBurst>();
  burst->time = 0.45f;
  burst->count = 5;
  burst->cycleCount = 2;
  burst->repeatInterval = 0.25f;
  ps->emission()->bursts = {burst};
  ps->main()->startDelay = 0.25f;
  RunFrames(5);  // 0.625 s: 0.375 s of emission, before the burst
  EXPECT_EQ(ps->particleCount(), 0);
  RunFrames(1);  // the burst at 0.45 s of emission
  EXPECT_EQ(ps->particleCount(), 5);
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  RunFrames(1);  // its repeat at 0.7 s
  EXPECT_EQ(ps->particleCount(), 10);
  // The system's time leaves out the delay: eight frames are 1 s, less 0.25 s. The first five
  // particles are still alive, as they live for 1 s.
  EXPECT_FLOAT_EQ(ps->time(), 0.75f);
}

TEST_F(ParticleSystems, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
  std::vector<std::vector<float>> runs;
  // Seed 7 runs twice and must match itself; seed 8 must differ from it.
  for (std::uint32_t seed : {7u, 7u, 8u}) {
    ParticleSystem* ps = MakeSystem("fx", seed);
    // A sphere gives random positions and directions, so the seed shows in both.
    ps->shape()->shapeType = Engine::ParticleSystemShapeType::Sphere;
    // Restarts and runs 0.5 s at once, which gives 4 particles, and leaves the system paused.
    ps->Simulate(0.5f, true, true, false);
    EXPECT_TRUE(ps->isPaused());
    runs.push_back(ps->particles().x);
    // Appends the z velocities to the x positions, so one comparison covers place and direction.
    // The floats must be equal to the bit pattern's value, with no tolerance.
    runs.back().insert(runs.back().end(), ps->particles().vz.begin(), ps->particles().vz.end());
    Engine::Object::DestroyImmediate(ps->gameObject());
  }
  ASSERT_EQ(runs[0].size(), 8u);  // 4 particles, x and vz each
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_NE(runs[0], runs[2]);
}

// Emit places particles without advancing time, so the arrays hold their starting positions and
// velocities.
TEST_F(ParticleSystems, ShapesPlaceAndAimTheirParticles) {
  ParticleSystem* ps = MakeSystem();
  ps->main()->startSpeed = 2;
  struct Case {
    Engine::ParticleSystemShapeType shape;
    float maxDistance;  // from the origin
    float minForward;   // of the velocity's z over the speed
  };
  // The cosine of 25 degrees is 0.906, just over the cone's 0.9. A unit box has its corners 0.866
  // from the centre, under 0.87, and sends its particles straight along z. For the sphere -1 lets
  // any direction pass.
  for (const Case& c : {Case{Engine::ParticleSystemShapeType::Cone, 1, 0.9f},   // 25 degrees
                        Case{Engine::ParticleSystemShapeType::Sphere, 1, -1},
                        Case{Engine::ParticleSystemShapeType::Box, 0.87f, 1}}) {
    ps->shape()->shapeType = c.shape;
    // Drops the previous shape's particles, so the 50 counted belong to this shape.
    ps->Clear();
    ps->Emit(50);
    const auto& p = ps->particles();
    ASSERT_EQ(p.count(), 50u);
    for (std::size_t i = 0; i < p.count(); ++i) {
      Engine::Vector3 at(p.x[i], p.y[i], p.z[i]), v(p.vx[i], p.vy[i], p.vz[i]);
      EXPECT_LE(glm::length(at), c.maxDistance + 1e-4f);
      EXPECT_NEAR(glm::length(v), 2, 1e-4);
      EXPECT_GE(v.z / 2, c.minForward - 1e-4f);
    }
  }
}

TEST_F(ParticleSystems, StopLetsParticlesLiveOutOrClearsThem) {
  ParticleSystem* ps = MakeSystem();
  // A looping system does not end by itself, so it is Stop that ends the emission here.
  ps->main()->loop = true;
  RunFrames(4);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  // While particles live out after Stop the system is neither playing nor stopped, unlike one that
  // reached the end of its duration, which still reports playing.
  EXPECT_FALSE(ps->isStopped());
  // Births were in frames 1 to 4 and deaths fall in frames 9 to 12, so at frame 11 one particle is
  // left.
  RunFrames(7);  // the youngest is 7/8 s old
  EXPECT_EQ(ps->particleCount(), 1);
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  ps->Play();
  RunFrames(2);
  EXPECT_EQ(ps->particleCount(), 2);
  ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  RunFrames(2);
  EXPECT_TRUE(ps->isStopped());  // stays stopped: play on awake is only for the start
}

TEST_F(ParticleSystems, ChildSystemsFollowTheirParentUnlessToldOtherwise) {
  ParticleSystem* parent = MakeSystem("parent");
  ParticleSystem* child = MakeSystem("child");
  // Neither system may start by itself, or the child could be playing without its parent's Play
  // having reached it.
  child->main()->playOnAwake = false;
  parent->main()->playOnAwake = false;
  child->transform()->SetParent(parent->transform(), false);
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  // The first argument says whether children are included; false leaves the child running.
  parent->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isPlaying());
  parent->Simulate(0.5f, true, true, false);
  // The simulation restarts the child too: 0.5 s at 8 a second is 4 particles.
  EXPECT_EQ(child->particleCount(), 4);
  parent->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child->isStopped());
}

// Records the particle count as a script sees it in LateUpdate. The watched system must be set
// before the first frame, as it is used without a null check.
class CountWatcher : public Engine::MonoBehaviour {
 public:
  ParticleSystem* watched = nullptr;
  std::vector<int> seen;
  void LateUpdate() override { seen.push_back(watched->particleCount()); }
};

TEST_F(ParticleSystems, SystemsSimulateAfterTheLateUpdates) {
  ParticleSystem* ps = MakeSystem();
  auto* watcher = (new Engine::GameObject("watcher"))->AddComponent<CountWatcher>();
  watcher->watched = ps;
  RunFrames(3);
  // In its LateUpdate the watcher still sees the previous frame's count. If systems simulated
  // earlier in the frame, it would record 1, 2, 3.
  EXPECT_THAT(watcher->seen, ::testing::ElementsAre(0, 1, 2));
  EXPECT_EQ(ps->particleCount(), 3);
}

// Counts the stop messages; the handler is registered by message name in Awake, so it is in place
// before a frame runs.
class StopListener : public Engine::MonoBehaviour {
 public:
  int stopped = 0;
  void Awake() override { AddMessageHandler("OnParticleSystemStopped", [this](const Reflect::Variant&) { ++stopped; }); }
};

TEST_F(ParticleSystems, StopActionsRunOnceTheLastParticleDied) {
  ParticleSystem* disabled = MakeSystem("disabled");
  disabled->main()->stopAction = Engine::ParticleSystemStopAction::Disable;
  ParticleSystem* told = MakeSystem("told");
  told->main()->stopAction = Engine::ParticleSystemStopAction::Callback;
  auto* listener = told->gameObject()->AddComponent<StopListener>();
  ParticleSystem* destroyed = MakeSystem("destroyed");
  destroyed->main()->stopAction = Engine::ParticleSystemStopAction::Destroy;
  // The handle can tell that its object was destroyed, which the raw pointer cannot; that pointer
  // must not be used after frame 24.
  Reflect::Handle<ParticleSystem> gone(destroyed);
  // At frame 23 one particle of each system is still alive, so no stop action may have run.
  RunFrames(23);
  EXPECT_TRUE(disabled->gameObject()->activeSelf());
  EXPECT_EQ(listener->stopped, 0);
  RunFrames(1);
  EXPECT_FALSE(disabled->gameObject()->activeSelf());
  EXPECT_EQ(listener->stopped, 1);
  EXPECT_TRUE(gone.IsNull());
  // More frames after the stop show that the callback is not repeated.
  RunFrames(3);
  EXPECT_EQ(listener->stopped, 1);
}

TEST_F(ParticleSystems, TemplatesSetTheModulesFields) {
  auto tree = Engine::ObjectTemplate::Parse(R"({"name": "spark", "components": [{"type": "Engine.ParticleSystem",
    "fields": {"main": {"duration": 1, "loop": false, "startColor": [1, 0, 0, 1], "stopAction": "Disable"},
               "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
               "shape": {"shapeType": "Sphere", "radius": 0.2}, "randomSeed": 3, "useAutoRandomSeed": false}}]})",
                                            "spark.prefab");
  auto* spark = tree->Instantiate();
  auto* ps = spark->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->main()->loop);
  EXPECT_EQ(ps->main()->startColor, Engine::Color::red());
  EXPECT_EQ(ps->main()->stopAction, Engine::ParticleSystemStopAction::Disable);
  EXPECT_EQ(ps->shape()->shapeType, Engine::ParticleSystemShapeType::Sphere);
  EXPECT_EQ(ps->randomSeed(), 3u);
  // The rate is 0 and the burst comes at time 0, so the first frame gives exactly its 12
  // particles.
  RunFrames(1);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_FLOAT_EQ(ps->particles().r[0], 1);
  EXPECT_FLOAT_EQ(ps->particles().g[0], 0);
}

}  // namespace
}  // namespace ParticleTest
