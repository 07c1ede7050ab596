#pragma once
// A frame-rate counter: the rate is the frames counted over the real time
// they took, refreshed each time an update interval has run out. The first
// update already gives a rate, that of its own frame.
#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class Fps : public Reflect::RefCounted {
  REFLECT_CLASS(Fps, Reflect::RefCounted)
 public:
  // An interval of 0 or less leaves every value at 0 (no rate is ever given
  // until UpdateInterval is set).
  explicit Fps(float updateInterval);

  float UpdateInterval() const { return m_UpdateInterval; }
  // Values of 0 or less are ignored; another one resets the counter.
  void SetUpdateInterval(float value);
  float CurrentFps() const { return m_CurrentFps; }

  // `elapseSeconds` (scaled) is not counted: the rate is of real time.
  void Update(float elapseSeconds, float realElapseSeconds);
  void Reset();

  static void Bind(Reflect::ClassBuilder<Fps>& b);

 private:
  float m_UpdateInterval = 0;
  float m_CurrentFps = 0;
  int m_Frames = 0;
  float m_Accumulator = 0;
  float m_TimeLeft = 0;
};

}  // namespace Game::Runtime
