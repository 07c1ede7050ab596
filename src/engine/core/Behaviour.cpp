/*
 * Keeps a component's on/off flag and combines it with the activity of its game object, so both
 * must hold for it to run.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"

namespace Engine {

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before the callback, so EnabledChanged already reads the new value.
  enabled_ = value;
  EnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::Bind(Reflect::ClassBuilder<Behaviour>& b) {
  b.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

}  // namespace Engine
