/*
 * Answers who was hit through a handle to the other collider, looked up at each call, so a
 * collision kept until that collider is gone yields a null object and transform.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

Collider* Collision::collider() const { return other.Get(); }

GameObject* Collision::gameObject() const {
  Collider* c = collider();
  return c != nullptr ? c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider();
  return c != nullptr ? c->transform() : nullptr;
}

// `other` is not bound as a field; reflection reaches it through read-only properties.
void Collision::Bind(Reflect::ClassBuilder<Collision>& b) {
  b.Field("point", &Collision::point)
      .Field("normal", &Collision::normal)
      .Property("collider", +[](const Collision& c) { return c.collider(); })
      .Property("gameObject", +[](const Collision& c) { return c.gameObject(); })
      .Property("transform", +[](const Collision& c) { return c.transform(); });
}

}  // namespace Engine
