/*
 * Counts frames against real time and turns them into a rate whenever the countdown runs out;
 * Reset zeroes the countdown, so the next Update gives a rate at once.
 */
#include "game/ui/Fps.h"

namespace Game::Runtime {

Fps::Fps(float updateInterval) {
  if (updateInterval > 0) {
    m_UpdateInterval = updateInterval;
    Reset();
  }
}

void Fps::SetUpdateInterval(float value) {
  if (value <= 0) return;
  m_UpdateInterval = value;
  Reset();
}

void Fps::Update(float elapseSeconds, float realElapseSeconds) {
  (void)elapseSeconds;
  ++m_Frames;
  m_Accumulator += realElapseSeconds;
  m_TimeLeft -= realElapseSeconds;
  if (m_TimeLeft > 0) return;
  m_CurrentFps = m_Accumulator > 0 ? static_cast<float>(m_Frames) / m_Accumulator : 0;
  m_Frames = 0;
  m_Accumulator = 0;
  // Added rather than assigned, so an overshoot shortens the next interval: with 0.5 s, a first
  // frame of 0.02 s gives 1 / 0.02 = 50 and leaves 0.48 s.
  m_TimeLeft += m_UpdateInterval;
}

void Fps::Reset() {
  m_CurrentFps = 0;
  m_Frames = 0;
  m_Accumulator = 0;
  m_TimeLeft = 0;
}

void Fps::Bind(Reflect::ClassBuilder<Fps>& b) {
  b.Constructor<float>({"updateInterval"})
      .Property("UpdateInterval", &Fps::UpdateInterval, &Fps::SetUpdateInterval)
      .Property("CurrentFps", &Fps::CurrentFps)
      .Method("Update", &Fps::Update, {"elapseSeconds", "realElapseSeconds"})
      .Method("Reset", &Fps::Reset);
}

}  // namespace Game::Runtime
