/*
 * Exposes the reset of pooled records to reflection under the name Clear.
 */
#include "framework/reference/IReference.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void IReference::Bind(Reflect::ClassBuilder<IReference>& b) { b.Method("Clear", &IReference::Clear); }

}  // namespace Framework
