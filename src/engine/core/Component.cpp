/*
 * Answers a component's questions through its game object, with fallbacks while it is unattached,
 * and routes its destruction to that owner.
 */
#include "engine/core/Component.h"

#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  // Static because tag() returns a reference, which must outlive the call.
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Component::DestroyNow() {
  if (gameObject_ == nullptr) {
    Debug::LogError("Cannot destroy a component that is not attached to a game object");
    return;
  }
  // The game object holds the owning pointer, so this component may be deleted when the call
  // returns; touch no member afterwards.
  gameObject_->DestroyComponent(this);
}

void Component::Bind(Reflect::ClassBuilder<Component>& b) {
  b.Property("gameObject", &Component::gameObject)
      .Property("transform", &Component::transform)
      .Property("tag", &Component::tag)
      .Method("CompareTag", &Component::CompareTag, {"tag"});
}

}  // namespace Engine
