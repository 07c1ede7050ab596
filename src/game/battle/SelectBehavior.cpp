/*
 * Starts a chosen behavior on a second tree component and, if asked, waits for it. OnStart picks
 * the entry, finds or creates the tree, configures it and starts it last; the end handler only
 * sets behaviorComplete_, which OnUpdate polls. The tree is held by handle, so its disappearance
 * shows up as Failure.
 */
#include "game/battle/SelectBehavior.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "game/battle/BehaviorData.h"

namespace Game::Runtime {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

SelectBehavior::SelectBehavior() {
  Port("SelectIndex", SelectIndex);
  Port("BehaviorList", BehaviorList);
  Port("synchronizeVariables", synchronizeVariables);
  Port("waitForCompletion", waitForCompletion);
}

// The end handler captures this, so it must be off the tree before the task is gone.
SelectBehavior::~SelectBehavior() { StopListening(); }

void SelectBehavior::OnStart() {
  const auto& list = BehaviorList->Value;
  int at = SelectIndex->Value;
  Current = at >= 0 && at < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(at)] : nullptr;
  if (Current == nullptr) return;
  ChooseTree();
  BehaviorTree* tree = behavior_.Get();
  tree->SetExternalBehavior(Current->ExternalBehavior());
  tree->SetBehaviorName(Current->BehaviorName);
  tree->Group = Current->Group;
  // Cleared before enabling, so that the tree does not start until its variables and end handler
  // are in place.
  tree->StartWhenEnabled = false;
  tree->SetEnabled(true);
  if (synchronizeVariables->Value)
    for (const auto& variable : Owner()->GetAllVariables())
      if (tree->GetVariable(variable->Name()) != nullptr) tree->SetVariable(variable->Name(), variable);
  StopListening();
  if (waitForCompletion->Value) {
    // Reset and subscribed before StartBehavior, because a tree that ends within that call would
    // otherwise go unnoticed.
    behaviorComplete_ = false;
    endHandler_ = tree->AddEndHandler([this](BehaviorTree&) { behaviorComplete_ = true; });
  }
  tree->StartBehavior();
}

void SelectBehavior::ChooseTree() {
  BehaviorTree* chosen = nullptr;
  // There is no early exit, so the last match wins. The owner is left out, or the task could
  // reconfigure and restart the tree it runs in.
  for (BehaviorTree* tree : gameObject()->GetComponents<BehaviorTree>())
    if (tree != Owner() && tree->BehaviorName() == Current->BehaviorName) chosen = tree;
  if (chosen == nullptr) chosen = behavior_.Get();
  if (chosen == nullptr) chosen = gameObject()->AddComponent<BehaviorTree>();
  behavior_ = chosen;
}

TaskStatus SelectBehavior::OnUpdate() {
  if (behavior_.Get() == nullptr) return TaskStatus::Failure;
  if (!waitForCompletion->Value || behaviorComplete_) return TaskStatus::Success;
  return TaskStatus::Running;
}

void SelectBehavior::StopListening() {
  if (endHandler_ == 0) return;
  if (BehaviorTree* tree = behavior_.Get()) tree->RemoveEndHandler(endHandler_);
  endHandler_ = 0;
}

}  // namespace Game::Runtime
