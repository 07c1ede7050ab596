/*
 * Runs particle systems: one late-update step visits the listed systems, and each ages its
 * particles, emits new ones and stops when done. Play, Stop, Pause and Simulate only change the
 * state (Stopped, Playing or Stopping, plus the paused and emitting flags) that Step acts on.
 * Particles live in parallel arrays, one per property, so an index means the same particle in all
 * of them. version_ rises whenever those arrays change. Stopping lets live particles run out
 * before Finish carries out the stop action.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"

namespace Engine {
namespace {

constexpr float kSimulateStep = 0.02f;
constexpr float kPi = 3.14159265358979f;

// Allocated once and not freed, so a system destroyed during program exit can still take itself
// off the list.
std::vector<ParticleSystem*>& systems() {
  static auto* list = new std::vector<ParticleSystem*>();
  return *list;
}

// Starts from a fixed value, so each run hands out the same seeds in the same order.
std::uint32_t nextAutoSeed() {
  static std::uint32_t next = 0x2545F491u;
  next = next * 1664525u + 1013904223u;
  return next;
}

// Fills the gap with the last item instead of shifting the rest, so the order changes.
template <class T>
void swapRemove(std::vector<T>& v, std::size_t i) {
  v[i] = v.back();
  v.pop_back();
}

}  // namespace

ParticleSystem::ParticleSystem()
    : main_(Reflect::MakeRef<MainModule>()),
      emission_(Reflect::MakeRef<EmissionModule>()),
      shape_(Reflect::MakeRef<ShapeModule>()),
      colorOverLifetime_(Reflect::MakeRef<ColorOverLifetimeModule>()),
      sizeOverLifetime_(Reflect::MakeRef<SizeOverLifetimeModule>()) {
  // A static local, so the step is added once, by the first system made.
  static FrameStep step =
      PlayerLoop::AddStep(FramePhase::LateUpdate, FrameStepOrder::Particles, "Particles", [] { SimulateAll(); });
  systems().push_back(this);
}

ParticleSystem::~ParticleSystem() { std::erase(systems(), this); }

// Null is ignored here and in the setters below, so the modules can be used without a test
// elsewhere.
void ParticleSystem::SetMain(Reflect::Ref<MainModule> m) {
  if (m) main_ = std::move(m);
}
void ParticleSystem::SetEmission(Reflect::Ref<EmissionModule> m) {
  if (m) emission_ = std::move(m);
}
void ParticleSystem::SetShape(Reflect::Ref<ShapeModule> m) {
  if (m) shape_ = std::move(m);
}
void ParticleSystem::SetColorOverLifetime(Reflect::Ref<ColorOverLifetimeModule> m) {
  if (m) colorOverLifetime_ = std::move(m);
}
void ParticleSystem::SetSizeOverLifetime(Reflect::Ref<SizeOverLifetimeModule> m) {
  if (m) sizeOverLifetime_ = std::move(m);
}

// Play on awake waits for the next SimulateAll, which reads playOnAwake as it is then.
void ParticleSystem::Attached() { awakePending_ = gameObject()->activeInHierarchy(); }

void ParticleSystem::HierarchyActivationChanged() {
  if (gameObject()->activeInHierarchy()) {
    awakePending_ = true;
    return;
  }
  // Going inactive drops the particles without Finish, so no stop action runs.
  awakePending_ = false;
  particles_ = {};
  ++version_;
  state_ = State::Stopped;
  paused_ = emitting_ = false;
}

void ParticleSystem::SimulateAll() {
  // A copy of handles, because a step can run message handlers that create or destroy systems and
  // so change the list.
  std::vector<Reflect::Handle<ParticleSystem>> all(systems().begin(), systems().end());
  for (const auto& handle : all) {
    ParticleSystem* ps = handle.Get();
    if (ps == nullptr || ps->gameObject() == nullptr || !ps->gameObject()->activeInHierarchy()) continue;
    // The exchange clears the request even when nothing is played. Play(false) starts this system
    // alone, as the others carry their own request.
    if (std::exchange(ps->awakePending_, false) && ps->main_->playOnAwake && ps->state_ == State::Stopped)
      ps->Play(false);
    float delta = ps->main_->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    ps->Step(delta * ps->main_->simulationSpeed);
  }
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
  if (!withChildren || gameObject() == nullptr) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Starts the clock and random sequence anew but leaves live particles alone.
void ParticleSystem::Restart() {
  if (autoSeed_) seed_ = nextAutoSeed();
  // The 64-bit sum is at least 1 and the factor is odd, so the state is not zero; a zero state
  // would make Random return 0 for ever.
  random_ = (std::uint64_t{seed_} + 1) * 0x9E3779B97F4A7C15ull;
  elapsed_ = 0;
  rateCarry_ = 0;
  emitting_ = true;
  paused_ = false;
  state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    ps->awakePending_ = false;
    // A paused system goes on where it was, one already playing is left alone, and the rest
    // restart.
    if (ps->paused_ && ps->state_ != State::Stopped) ps->paused_ = false;
    else if (ps->state_ != State::Playing) ps->Restart();
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    ps->awakePending_ = false;
    if (ps->state_ == State::Stopped) continue;
    ps->emitting_ = false;
    // Unpaused so that the remaining particles can age and the system can finish.
    ps->paused_ = false;
    ps->state_ = State::Stopping;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      ps->particles_ = {};
      ++ps->version_;
      ps->Finish();
    }
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : WithChildren(withChildren))
    if (ps->state_ != State::Stopped) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    ps->particles_ = {};
    ++ps->version_;
  }
}

// Steps the systems at once and leaves them paused at the new time, unless they finished on the
// way. The seconds are used as given, without simulationSpeed.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
  for (ParticleSystem* ps : WithChildren(withChildren)) {
    ps->awakePending_ = false;
    if (restart) ps->Clear(false);
    if (restart || ps->state_ == State::Stopped) ps->Restart();
    ps->paused_ = false;
    float left = std::max(seconds, 0.0f);
    while (left > 0 && ps->state_ != State::Stopped) {
      // With fixed steps, 0.05 seconds run as 0.02, 0.02 and 0.01.
      float step = fixedTimeStep ? std::min(left, kSimulateStep) : left;
      ps->Step(step);
      left -= step;
    }
    if (ps->state_ != State::Stopped) ps->paused_ = true;
  }
}

void ParticleSystem::Emit(int count) {
  // Room left under the limit; it is negative when maxParticles was lowered below the live count.
  count = std::min(count, main_->maxParticles - particleCount());
  if (count <= 0) return;
  // Stopping makes Step age these particles without starting the steady emission, and finish once
  // they are gone.
  if (state_ == State::Stopped) {
    random_ = (std::uint64_t{seed_} + 1) * 0x9E3779B97F4A7C15ull;
    state_ = State::Stopping;
  }
  for (int i = 0; i < count; ++i) EmitOne();
}

// With duration 5, startDelay 1 and 8 seconds elapsed, it gives 2 when looping and 5 when not.
float ParticleSystem::time() const {
  double e = elapsed_ - main_->startDelay;
  if (e <= 0) return 0;
  double d = main_->duration;
  return static_cast<float>(main_->loop && d > 0 ? std::fmod(e, d) : std::min(e, d));
}

// An xorshift generator. The top 24 bits of the product divided by 2^24 give a value from 0 up to
// but not including 1, exact in a float.
float ParticleSystem::Random() {
  random_ ^= random_ >> 12;
  random_ ^= random_ << 25;
  random_ ^= random_ >> 27;
  return static_cast<float>((random_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::EmitOne() {
  if (particleCount() >= main_->maxParticles) return;
  ++version_;
  // With the shape disabled, particles start at the origin and move along z.
  Vector3 position(0), direction(0, 0, 1);
  const ShapeModule& s = *shape_;
  if (s.enabled) {
    switch (s.shapeType) {
      case ParticleSystemShapeType::Sphere: {
        // An even z and an even angle spread directions evenly over the sphere.
        float z = 2 * Random() - 1, phi = 2 * kPi * Random(), ring = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {ring * std::cos(phi), ring * std::sin(phi), z};
        // The cube root fills the ball evenly; without it particles would crowd the centre.
        position = direction * (s.radius * std::cbrt(Random()));
        break;
      }
      case ParticleSystemShapeType::Box:
        position = {(Random() - 0.5f) * s.scale.x, (Random() - 0.5f) * s.scale.y, (Random() - 0.5f) * s.scale.z};
        break;
      default: {
        // The square root spreads points evenly over the disc.
        float rho = std::sqrt(Random()), theta = 2 * kPi * Random();
        float spread = std::sin(std::clamp(s.angle, 0.0f, 90.0f) * kPi / 180);
        Vector3 radial(rho * std::cos(theta), rho * std::sin(theta), 0);
        position = radial * s.radius;
        // Tilts more towards the rim and keeps unit length: at 30 degrees and rho 1, spread is 0.5
        // and z is 0.866.
        direction = {radial.x * spread, radial.y * spread, std::sqrt(1 - spread * spread * rho * rho)};
        break;
      }
    }
  }
  const MainModule& m = *main_;
  Vector3 velocity = direction * m.startSpeed;
  Particles& p = particles_;
  // All thirteen arrays grow together, or the indices would no longer match.
  p.x.push_back(position.x), p.y.push_back(position.y), p.z.push_back(position.z);
  p.vx.push_back(velocity.x), p.vy.push_back(velocity.y), p.vz.push_back(velocity.z);
  p.age.push_back(0), p.lifetime.push_back(m.startLifetime), p.size.push_back(m.startSize);
  p.r.push_back(m.startColor.r), p.g.push_back(m.startColor.g), p.b.push_back(m.startColor.b), p.a.push_back(m.startColor.a);
}

void ParticleSystem::Age(float seconds) {
  Particles& p = particles_;
  if (p.count() > 0) ++version_;
  float fall = main_->gravityModifier * 9.81f * seconds;
  // Runs backwards because swapRemove moves the last particle into the gap, and that one has
  // already been aged.
  for (std::size_t i = p.count(); i-- > 0;) {
    p.age[i] += seconds;
    if (p.age[i] >= p.lifetime[i]) {
      for (auto* list : {&p.x, &p.y, &p.z, &p.vx, &p.vy, &p.vz, &p.age, &p.lifetime, &p.size, &p.r, &p.g, &p.b, &p.a})
        swapRemove(*list, i);
      continue;
    }
    // Speed changes before position, so the new speed already counts in this step.
    p.vy[i] -= fall;
    p.x[i] += p.vx[i] * seconds;
    p.y[i] += p.vy[i] * seconds;
    p.z[i] += p.vz[i] * seconds;
  }
}

void ParticleSystem::EmitOver(double from, double to) {
  const EmissionModule& e = *emission_;
  // Carries the fraction over: 10 per second over 0.25 seconds gives 2 particles now and 0.5 kept
  // for later.
  rateCarry_ += std::max(0.0f, e.rateOverTime) * (to - from);
  int steady = static_cast<int>(std::floor(rateCarry_));
  rateCarry_ -= steady;
  for (int i = 0; i < steady; ++i) EmitOne();
  double d = main_->duration;
  if (!(d > 0)) return;
  // A step may cross cycles: with duration 5, from 4.9 to 5.1 covers cycles 0 and 1, so a burst at
  // time 0 fires at 5.
  double first = main_->loop ? std::floor(from / d) : 0, last = main_->loop ? std::floor(to / d) : 0;
  for (double k = first; k <= last; ++k)
    for (const auto& burst : e.bursts) {
      if (!burst) continue;
      for (int c = 0; c < std::max(1, burst->cycleCount); ++c) {
        double at = k * d + burst->time + c * static_cast<double>(std::max(burst->repeatInterval, 0.0001f));
        // Includes the start but not the end, so a burst on the border of two steps fires once.
        if (at >= from && at < to)
          for (int n = 0; n < burst->count; ++n) EmitOne();
      }
    }
}

void ParticleSystem::Step(float seconds) {
  // The negated test also refuses NaN.
  if (state_ == State::Stopped || paused_ || !(seconds >= 0)) return;
  // Ageing comes first, so particles emitted in this step stay at age 0 until the next.
  Age(seconds);
  if (state_ == State::Playing && emitting_) {
    const MainModule& m = *main_;
    double before = elapsed_ - m.startDelay;
    elapsed_ += seconds;
    double after = elapsed_ - m.startDelay;
    if (after > 0) {
      // Cuts off the time before the delay ends and, without looping, after the duration.
      double from = std::max(before, 0.0), to = m.loop ? after : std::min(after, static_cast<double>(m.duration));
      if (to > from && emission_->enabled) EmitOver(from, to);
    }
    if (!m.loop && after >= m.duration) emitting_ = false;
  }
  if (!emitting_ && particles_.count() == 0) Finish();
}

void ParticleSystem::Finish() {
  // The state is settled before the action, so a message handler sees a stopped system and can
  // play it again.
  state_ = State::Stopped;
  emitting_ = paused_ = false;
  GameObject* g = gameObject();
  if (g == nullptr) return;
  switch (main_->stopAction) {
    case ParticleSystemStopAction::Disable: g->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(g); break;
    case ParticleSystemStopAction::Callback:
      g->SendMessage("OnParticleSystemStopped", {}, SendMessageOptions::DontRequireReceiver);
      break;
    case ParticleSystemStopAction::None: break;
  }
}

void ParticleSystem::Bind(Reflect::ClassBuilder<ParticleSystem>& b) {
  b.Property("main", &ParticleSystem::main, &ParticleSystem::SetMain)
      .Property("emission", &ParticleSystem::emission, &ParticleSystem::SetEmission)
      .Property("shape", &ParticleSystem::shape, &ParticleSystem::SetShape)
      .Property("colorOverLifetime", &ParticleSystem::colorOverLifetime, &ParticleSystem::SetColorOverLifetime)
      .Property("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, &ParticleSystem::SetSizeOverLifetime)
      .Property("randomSeed", &ParticleSystem::randomSeed, &ParticleSystem::SetRandomSeed)
      .Property("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed, &ParticleSystem::SetUseAutoRandomSeed)
      .Property("isPlaying", &ParticleSystem::isPlaying)
      .Property("isPaused", &ParticleSystem::isPaused)
      .Property("isStopped", &ParticleSystem::isStopped)
      .Property("isEmitting", &ParticleSystem::isEmitting)
      .Property("particleCount", &ParticleSystem::particleCount)
      .Property("time", &ParticleSystem::time)
      .Method("Play", &ParticleSystem::Play, {{"withChildren", true}})
      .Method("Stop", &ParticleSystem::Stop,
              {{"withChildren", true}, {"stopBehavior", ParticleSystemStopBehavior::StopEmitting}})
      .Method("Pause", &ParticleSystem::Pause, {{"withChildren", true}})
      .Method("Clear", &ParticleSystem::Clear, {{"withChildren", true}})
      .Method("Simulate", &ParticleSystem::Simulate,
              {"t", {"withChildren", true}, {"restart", true}, {"fixedTimeStep", true}})
      .Method("Emit", &ParticleSystem::Emit, {"count"});
}

}  // namespace Engine
