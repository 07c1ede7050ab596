/*
 * Binds no members, since the component's presence alone carries its meaning.
 */
#include "engine/physics/Rigidbody.h"

namespace Engine {

void Rigidbody::Bind(Reflect::ClassBuilder<Rigidbody>& b) { (void)b; }

}  // namespace Engine
