#pragma once
// A record that the reference pool hands out again after it comes back: Clear
// resets it to the state of a new one.
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Framework {

class IReference : public Reflect::RefCounted {
  REFLECT_CLASS(IReference, Reflect::RefCounted)

 public:
  virtual void Clear() = 0;

  static void Bind(Reflect::ClassBuilder<IReference>& b);
};

}  // namespace Framework
