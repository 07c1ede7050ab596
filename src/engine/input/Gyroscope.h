#pragma once
// The device's gyroscope, one per process (Input::gyro). It reads identity and
// zero until it is enabled, as a sensor that is switched off does; the input's
// readings are kept meanwhile.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "reflect/Object.h"

namespace Engine {

class Gyroscope : public Reflect::Object {
  REFLECT_CLASS(Gyroscope, Reflect::Object)
 public:
  Quaternion attitude() const;
  // Radians per second about each axis.
  Vector3 rotationRate() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Seconds between readings the game asks for; readings here come from the
  // input itself, so it is only kept.
  float updateInterval() const { return updateInterval_; }
  // Intervals not above zero are refused (std::invalid_argument).
  void SetUpdateInterval(float seconds);

  // The input's side: a new reading.
  void SetAttitude(const Quaternion& attitude) { attitude_ = attitude; }
  void SetRotationRate(const Vector3& rate) { rotationRate_ = rate; }

  static void Bind(Reflect::ClassBuilder<Gyroscope>& b);

 private:
  Quaternion attitude_{1, 0, 0, 0};
  Vector3 rotationRate_{0, 0, 0};
  bool enabled_ = false;
  float updateInterval_ = 1.0f / 60;
};

}  // namespace Engine
