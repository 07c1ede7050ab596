/*
 * Picks the single value an event passes to its handler and registers the event's fields for
 * reflection.
 */
#include "engine/animation/AnimationEvent.h"

namespace Engine {

Reflect::Variant AnimationEvent::parameter() const {
  if (!stringParameter.empty()) return stringParameter;
  // A float of 0 counts as not set, so the int is sent instead, 0 by default.
  if (floatParameter != 0) return floatParameter;
  return intParameter;
}

void AnimationEvent::Bind(Reflect::ClassBuilder<AnimationEvent>& b) {
  b.Constructor<>();
  b.Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
}

}  // namespace Engine
