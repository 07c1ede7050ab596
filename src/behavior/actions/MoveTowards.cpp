/*
 * Steps the object along the straight line to the target, reading the inputs afresh each tick, so
 * a moving target is followed.
 */
#include "behavior/actions/MoveTowards.h"

#include "engine/core/Transform.h"
#include "engine/frame/Time.h"

namespace Behavior {

TaskStatus MoveTowards::OnUpdate() {
  Engine::Transform* t = transform();
  Engine::Vector3 to = target->Value - t->position();
  float distance = Engine::Vector3Math::Magnitude(to);
  if (distance <= arriveDistance->Value) return TaskStatus::Success;
  float step = speed->Value * Engine::Time::deltaTime();
  // Clamped so the last step cannot overshoot: at speed 5 and 0.1 s the step is 0.5, so a target
  // 0.4 away is hit exactly.
  t->SetPosition(step >= distance ? target->Value : t->position() + to * (step / distance));
  return TaskStatus::Running;
}

}  // namespace Behavior
