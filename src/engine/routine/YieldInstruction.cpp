/*
 * Binds the base wait type to reflection with no members of its own.
 */
#include "engine/routine/YieldInstruction.h"

namespace Engine {

void YieldInstruction::Bind(Reflect::ClassBuilder<YieldInstruction>&) {}

}  // namespace Engine
