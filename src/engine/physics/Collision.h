#pragma once
// What a behaviour hears of a collision: the other collider and one point of
// the contact, with the normal pointing from the other collider towards this one.
#include "engine/math/Vector3.h"
#include "reflect/Convert.h"
#include "reflect/Handle.h"

namespace Engine {

class Collider;
class GameObject;
class Transform;

struct Collision {
  Reflect::Handle<Collider> other;
  Vector3 point{0};
  Vector3 normal{0};

  Collider* collider() const;
  GameObject* gameObject() const;
  Transform* transform() const;

  static void Bind(Reflect::ClassBuilder<Collision>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::Collision);
