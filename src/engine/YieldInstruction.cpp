/*
 * Registers the type with an empty binding, so no properties or methods are added here.
 */
#include "engine/YieldInstruction.h"

namespace Engine {

void YieldInstruction::Bind(Reflect::ClassBuilder<YieldInstruction>&) {}

}  // namespace Engine
