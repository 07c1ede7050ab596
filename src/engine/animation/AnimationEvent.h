#pragma once
// A message an animation clip sends to its animator's object when the
// playhead passes `time` (seconds in the clip): the behaviours' handler
// named `functionName` receives the string parameter when it is not empty,
// else the float parameter when it is not 0, else the int parameter.
#include <string>

#include "reflect/RefCounted.h"
#include "reflect/Registry.h"
#include "reflect/Variant.h"

namespace Engine {

class AnimationEvent : public Reflect::RefCounted {
  REFLECT_CLASS(AnimationEvent, Reflect::RefCounted)
 public:
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;

  Reflect::Variant parameter() const;

  static void Bind(Reflect::ClassBuilder<AnimationEvent>& b);
};

}  // namespace Engine
