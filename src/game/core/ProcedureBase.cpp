/*
 * Registers the UseNative getter with reflection as a property of that name.
 */
#include "game/core/ProcedureBase.h"

namespace Game::Runtime {

void ProcedureBase::Bind(Reflect::ClassBuilder<ProcedureBase>& b) { b.Property("UseNative", &ProcedureBase::UseNative); }

}  // namespace Game::Runtime
