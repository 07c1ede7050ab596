/*
 * Adds no reflected members; procedures only need the registered type.
 */
#include "framework/procedure/ProcedureBase.h"

#include "reflect/ClassBuilder.h"

namespace Framework {

void ProcedureBase::Bind(Reflect::ClassBuilder<ProcedureBase>&) {}

}  // namespace Framework
