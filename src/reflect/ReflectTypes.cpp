/*
 * Registers RefCounted, which brings in its base Object on the way.
 */
#include "reflect/ReflectTypes.h"

#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Reflect {

void RegisterTypes() { Registry::Register<RefCounted>("Reflect", "RefCounted"); }

}  // namespace Reflect
