#pragma once
// Where a system's particles start and which way they fly.
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystemShapeType.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class ShapeModule : public Reflect::RefCounted {
  REFLECT_CLASS(ShapeModule, Reflect::RefCounted)
 public:
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  float angle = 25;  // the cone's half opening, degrees
  float radius = 1;
  Vector3 scale{1, 1, 1};  // the box's size

  static void Bind(Reflect::ClassBuilder<ShapeModule>& b);
};

}  // namespace Engine
