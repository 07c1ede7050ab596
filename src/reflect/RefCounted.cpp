/*
 * Registers the common base of counted records, with no members; registering it registers Object
 * first, as its base.
 */
#include "reflect/RefCounted.h"

#include "reflect/Registry.h"

namespace Reflect {

void RefCounted::Bind(ClassBuilder<RefCounted>&) {}

const TypeInfo& RefCounted::StaticType() {
  static const TypeInfo& type = Registry::Register<RefCounted>("Reflect", "RefCounted");
  return type;
}

const TypeInfo& RefCounted::GetType() const { return StaticType(); }

}  // namespace Reflect
