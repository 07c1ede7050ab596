#pragma once
// A shared list of engine objects, each held weakly.
#include <vector>

#include "engine/core/GameObject.h"
#include "reflect/Handle.h"
#include "behavior/variables/SharedVariableOf.h"

namespace Behavior {

class SharedGameObjectList final : public SharedVariableOf<SharedGameObjectList, std::vector<Reflect::Handle<Engine::GameObject>>> {
  REFLECT_CLASS(SharedGameObjectList, SharedVariable)
 public:
  using SharedVariableOf::SharedVariableOf;
};

}  // namespace Behavior
