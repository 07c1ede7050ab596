#pragma once
// A plain record that scripts construct and hand over: each holder (a script
// value, a C++ Ref) owns one reference. Counting is not atomic: records live on
// the main thread.
#include "reflect/Object.h"

namespace Reflect {

class RefCounted : public Object {
 public:
  using ReflectBase = Object;
  static void Bind(ClassBuilder<RefCounted>& b);
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override;

  RefCounted* AsRefCounted() override { return this; }

  void AddRef() const { ++refs_; }
  void ReleaseRef() const {
    if (--refs_ == 0) delete this;
  }
  int RefCount() const { return refs_; }

 private:
  mutable int refs_ = 0;
};

}  // namespace Reflect
