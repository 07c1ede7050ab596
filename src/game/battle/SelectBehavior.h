#pragma once
// Runs the behavior at SelectIndex of BehaviorList as a tree of its own on the
// tree's object: the last tree there with that behavior name, else the one the
// previous run used, else a new one. With waitForCompletion it answers Running
// until that tree ends; with synchronizeVariables that tree shares the
// running tree's variables of the names it has.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedInt.h"
#include "game/battle/SharedBehaviorDataList.h"
#include "reflect/Handle.h"

namespace Behavior {
class BehaviorTree;
}

namespace Game::Runtime {

class SelectBehavior : public Behavior::Action {
 public:
  SelectBehavior();
  ~SelectBehavior() override;
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;

  Reflect::Ref<Behavior::SharedInt> SelectIndex = Behavior::SharedInt::From(0);
  Reflect::Ref<SharedBehaviorDataList> BehaviorList = Reflect::MakeRef<SharedBehaviorDataList>();
  Reflect::Ref<Behavior::SharedBool> synchronizeVariables = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedBool> waitForCompletion = Behavior::SharedBool::From(false);

  Reflect::Ref<BehaviorData> Current;

 private:
  void ChooseTree();
  void StopListening();

  Reflect::Handle<Behavior::BehaviorTree> behavior_;
  bool behaviorComplete_ = false;
  int endHandler_ = 0;
};

}  // namespace Game::Runtime
