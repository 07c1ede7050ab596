#pragma once
// A shared engine object, held weakly: it reads as none once the object is gone.
#include "engine/core/GameObject.h"
#include "reflect/Handle.h"
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedGameObject final : public SharedVariableOf<SharedGameObject, Reflect::Handle<Engine::GameObject>> {
  REFLECT_CLASS(SharedGameObject, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
