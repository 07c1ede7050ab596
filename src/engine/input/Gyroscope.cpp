/*
 * Gives out the stored readings while the gyroscope is enabled and neutral values otherwise,
 * checks the update interval, and registers the properties for reflection.
 */
#include "engine/input/Gyroscope.h"

#include <stdexcept>
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {

Quaternion Gyroscope::attitude() const { return enabled_ ? attitude_ : QuaternionMath::identity(); }

Vector3 Gyroscope::rotationRate() const { return enabled_ ? rotationRate_ : Vector3(0); }

void Gyroscope::SetUpdateInterval(float seconds) {
  // The negated comparison also refuses NaN, which is not above zero but is not below it either.
  if (!(seconds > 0)) throw std::invalid_argument("gyroscope update interval " + std::to_string(seconds) + " is not above zero");
  updateInterval_ = seconds;
}

void Gyroscope::Bind(Reflect::ClassBuilder<Gyroscope>& b) {
  b.Property("attitude", &Gyroscope::attitude)
      .Property("rotationRate", &Gyroscope::rotationRate)
      .Property("enabled", &Gyroscope::enabled, &Gyroscope::SetEnabled)
      .Property("updateInterval", &Gyroscope::updateInterval, &Gyroscope::SetUpdateInterval);
}

}  // namespace Engine
