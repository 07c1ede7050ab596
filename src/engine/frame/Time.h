#pragma once
// The frame's clock, in single precision as scripts see it (kept in double
// inside, so that long runs do not drift). Everything inside a frame reads
// this clock, never the wall clock.
#include "reflect/ClassBuilder.h"

namespace Engine {

class Time {
 public:
  // Inside a physics step these read the fixed step's values.
  static float deltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float smoothDeltaTime();
  static float timeScale();
  // Negative scales are refused (std::invalid_argument).
  static void SetTimeScale(float scale);
  static long frameCount();
  // Wall-clock seconds since the process started.
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  // Values not above zero are refused (std::invalid_argument).
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static bool inFixedTimeStep();
  // The largest measured frame delta that scaled time accepts; it also caps
  // the physics steps of one frame.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // The player's side: a new frame that took `unscaledDelta` seconds. A
  // measured delta is capped at maximumDeltaTime for scaled time, so that a
  // stall does not fling everything forward; a fixed step is taken as it is.
  static void BeginFrame(double unscaledDelta, bool measured);
  // Physics steps due in this frame (at most what maximumDeltaTime allows).
  static int TakeFixedSteps();
  static void BeginFixedStep();
  static void EndFixedStep();

  static void Bind(Reflect::ClassBuilder<Time>& b);
};

}  // namespace Engine
