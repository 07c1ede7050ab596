#pragma once
// A fighter's combat properties, as battle data hands them to trees.
#include "behavior/variables/SharedFloat.h"
#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class PropertyData : public Reflect::RefCounted {
  REFLECT_CLASS(PropertyData, Reflect::RefCounted)
 public:
  Reflect::Ref<Behavior::SharedFloat> AD = Behavior::SharedFloat::From(0);
  float AP = 0;
  float PDF = 0;
  float MDF = 0;
  float HP = 0;
  float MP = 0;
  float CritRate = 0;
  float LCritRate = 0;
  float TrueDamage = 0;
  float DodgeRate = 0;
  float HitRate = 0;
  float CDamage = 0;

  static void Bind(Reflect::ClassBuilder<PropertyData>& b);
};

}  // namespace Game::Runtime
