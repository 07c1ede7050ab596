#pragma once
// Particles made by its modules, in its object's local space, simulated in
// the frame's LateUpdate phase after the behaviours' late updates, by the
// frame's time (unscaled when the main module says so) times the simulation
// speed. A system of an active object starts by itself when its main module
// plays on awake. A non-looping system stops emitting after its duration and
// is stopped once its last particle died (then its stop action runs); Stop
// ends emitting at once. Random choices come from randomSeed, so a system
// with a fixed seed does the same each time it plays.
//
// Play, Stop, Pause, Clear and Simulate reach the systems of the objects below
// too unless withChildren is false.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystemStopBehavior.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"
#include "reflect/Ref.h"

namespace Engine {

class ParticleSystem : public Component {
  REFLECT_CLASS(ParticleSystem, Component)
 public:
  // The live particles, one entry each in every list, in local space.
  struct Particles {
    std::vector<float> x, y, z, vx, vy, vz, age, lifetime, size, r, g, b, a;
    std::size_t count() const { return age.size(); }
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule* main() const { return main_.Get(); }
  void SetMain(Reflect::Ref<MainModule> m);
  EmissionModule* emission() const { return emission_.Get(); }
  void SetEmission(Reflect::Ref<EmissionModule> m);
  ShapeModule* shape() const { return shape_.Get(); }
  void SetShape(Reflect::Ref<ShapeModule> m);
  ColorOverLifetimeModule* colorOverLifetime() const { return colorOverLifetime_.Get(); }
  void SetColorOverLifetime(Reflect::Ref<ColorOverLifetimeModule> m);
  SizeOverLifetimeModule* sizeOverLifetime() const { return sizeOverLifetime_.Get(); }
  void SetSizeOverLifetime(Reflect::Ref<SizeOverLifetimeModule> m);

  std::uint32_t randomSeed() const { return seed_; }
  void SetRandomSeed(std::uint32_t seed) { seed_ = seed; }
  bool useAutoRandomSeed() const { return autoSeed_; }
  void SetUseAutoRandomSeed(bool value) { autoSeed_ = value; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances by `seconds` now (in steps of a fiftieth of a second with
  // fixedTimeStep), from the start when `restart`; the system is paused after.
  void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  // Makes `count` particles now.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_ && !paused_; }
  int particleCount() const { return static_cast<int>(particles_.count()); }
  // Seconds into the current cycle.
  float time() const;
  const Particles& particles() const { return particles_; }
  // Changes whenever the particles do.
  std::uint64_t version() const { return version_; }

  static void Bind(Reflect::ClassBuilder<ParticleSystem>& b);

 protected:
  void Attached() override;
  void HierarchyActivationChanged() override;

 private:
  enum class State { Stopped, Playing, Stopping };

  std::vector<ParticleSystem*> WithChildren(bool withChildren);
  void Restart();
  void Step(float seconds);
  void EmitOver(double from, double to);
  void EmitOne();
  void Age(float seconds);
  void Finish();
  float Random();
  static void SimulateAll();

  Reflect::Ref<MainModule> main_;
  Reflect::Ref<EmissionModule> emission_;
  Reflect::Ref<ShapeModule> shape_;
  Reflect::Ref<ColorOverLifetimeModule> colorOverLifetime_;
  Reflect::Ref<SizeOverLifetimeModule> sizeOverLifetime_;
  Particles particles_;
  State state_ = State::Stopped;
  bool paused_ = false;
  bool emitting_ = false;
  bool awakePending_ = false;
  double elapsed_ = 0;  // since Play, the start delay included
  double rateCarry_ = 0;
  std::uint32_t seed_ = 0;
  bool autoSeed_ = true;
  std::uint64_t random_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace Engine
