/*
 * Keeps the scaled, unscaled and fixed clocks in one shared Clock. BeginFrame advances the first
 * two and adds the scaled delta to the accumulator; TakeFixedSteps, called after it, converts that
 * into a count of physics steps. BeginFixedStep and EndFixedStep then bracket each step, and
 * between them deltaTime and time report fixed values.
 */
#include "engine/frame/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

struct Clock {
  double delta = 0;
  double unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double smoothDelta = 0;
  float scale = 1;
  long frame = 0;
  float fixedDelta = 0.02f;
  double fixedTime = 0;
  // Scaled seconds not yet consumed by fixed steps; the remainder carries over to the next frame.
  double accumulator = 0;
  float maximumDelta = 1.0f / 3.0f;
  bool inFixedStep = false;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

Clock& clock() {
  static Clock c;
  return c;
}

// Smoothing weight of the newest frame in smoothDeltaTime.
constexpr double kSmoothing = 0.2;

}  // namespace

float Time::deltaTime() { return static_cast<float>(clock().inFixedStep ? clock().fixedDelta : clock().delta); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return clock().inFixedStep ? clock().fixedTime : clock().time; }
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDelta); }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return clock().unscaledTime; }
float Time::smoothDeltaTime() { return static_cast<float>(clock().smoothDelta); }
float Time::timeScale() { return clock().scale; }

void Time::SetTimeScale(float scale) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused as well.
  if (!(scale >= 0) || !std::isfinite(scale)) throw std::invalid_argument("Time.timeScale must be a finite value >= 0");
  clock().scale = scale;
}

long Time::frameCount() { return clock().frame; }

float Time::realtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - clock().start).count();
}

float Time::fixedDeltaTime() { return clock().fixedDelta; }

void Time::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("Time.fixedDeltaTime must be a finite value > 0");
  clock().fixedDelta = seconds;
}

float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }
bool Time::inFixedTimeStep() { return clock().inFixedStep; }
float Time::maximumDeltaTime() { return clock().maximumDelta; }

void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0)) throw std::invalid_argument("Time.maximumDeltaTime must be > 0");
  clock().maximumDelta = seconds;
}

void Time::BeginFrame(double unscaledDelta, bool measured) {
  Clock& c = clock();
  ++c.frame;
  c.unscaledDelta = unscaledDelta;
  c.unscaledTime += unscaledDelta;
  // Only scaled time is capped, and the scale applies after the cap: a measured 0.5 s at scale 2
  // with a maximum of 1/3 gives a delta of about 0.667, while unscaledDelta stays 0.5.
  c.delta = (measured ? std::min(unscaledDelta, static_cast<double>(c.maximumDelta)) : unscaledDelta) * c.scale;
  c.time += c.delta;
  // The first frame seeds the average, which would otherwise climb slowly from 0. Later frames
  // move it a fifth of the way: from 0.02, a delta of 0.03 gives 0.022.
  c.smoothDelta = c.frame == 1 ? c.delta : c.smoothDelta + (c.delta - c.smoothDelta) * kSmoothing;
  // Since the scaled delta goes in, a scale of 0 brings no new physics steps and 0.5 halves their
  // rate.
  c.accumulator += c.delta;
}

int Time::TakeFixedSteps() {
  Clock& c = clock();
  double step = c.fixedDelta;
  // A hair of tolerance so that frames of exactly the fixed step take one step
  // each, whatever the float rounding of the step.
  double tolerance = step * 1e-5;
  // Rounds up, so 1/3 over 0.02 allows 17 steps. The small subtraction stops float noise from
  // adding one: 0.1f / 0.02f comes out just above 5 and must stay 5. At least one step is allowed
  // even when the fixed step exceeds the maximum delta.
  int cap = std::max(1, static_cast<int>(std::ceil(c.maximumDelta / step - 1e-6)));
  int steps = 0;
  while (c.accumulator + tolerance >= step && steps < cap) {
    c.accumulator -= step;
    ++steps;
  }
  // Beyond the cap the time is dropped instead of piling up into later frames.
  if (steps == cap) c.accumulator = std::min(c.accumulator, step - tolerance);
  // The tolerance lets a step be taken from slightly too little time; the tiny negative rest is
  // forgiven, not carried over.
  if (c.accumulator < 0) c.accumulator = 0;
  return steps;
}

void Time::BeginFixedStep() {
  Clock& c = clock();
  // Advances before the step's work, so the first step already sees a fixedTime of one step, not
  // 0.
  c.fixedTime += c.fixedDelta;
  c.inFixedStep = true;
}

void Time::EndFixedStep() { clock().inFixedStep = false; }

void Time::Bind(Reflect::ClassBuilder<Time>& b) {
  b.StaticProperty("deltaTime", &Time::deltaTime)
      .StaticProperty("time", &Time::time)
      .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .StaticProperty("unscaledTime", &Time::unscaledTime)
      .StaticProperty("smoothDeltaTime", &Time::smoothDeltaTime)
      .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
      .StaticProperty("frameCount", &Time::frameCount)
      .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
      .StaticProperty("fixedTime", &Time::fixedTime)
      .StaticProperty("inFixedTimeStep", &Time::inFixedTimeStep)
      .StaticProperty("maximumDeltaTime", &Time::maximumDeltaTime, &Time::SetMaximumDeltaTime);
}

}  // namespace Engine

