#pragma once
// Sends the tree event eventName, with as many arguments as are given in
// order (one argument holding none when none is), to the trees of the given
// group (or all) on the entity entityID's object and its children. Once it
// found no trees it answers Failure until it is reset.
#include <vector>

#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedString.h"
#include "reflect/Handle.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Behavior {
class BehaviorTree;
}

namespace Game::Runtime {

class SendEvent : public Behavior::Action {
 public:
  SendEvent();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedInt> entityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedString> eventName = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedInt> group = Behavior::SharedInt::From(0);
  Reflect::Ref<Behavior::SharedBool> IsAllGroup = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedVariable> argument1;
  Reflect::Ref<Behavior::SharedVariable> argument2;
  Reflect::Ref<Behavior::SharedVariable> argument3;

 private:
  void Gather(const Engine::Transform& at);

  Reflect::Handle<Engine::GameObject> targetGameObject_;
  std::vector<Reflect::Handle<Behavior::BehaviorTree>> behaviorTrees_;
  bool IsError_ = false;
};

}  // namespace Game::Runtime
