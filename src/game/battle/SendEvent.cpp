/*
 * Delivers one event to the behavior trees found under an entity's object. OnStart resolves the
 * entity and gathers the trees into handles; OnUpdate filters them by group and sends, finishing
 * in a single update. Finding no tree sets IsError_, which OnStart does not clear, so OnReset is
 * needed before the task can succeed again.
 */
#include "game/battle/SendEvent.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {

using Behavior::BehaviorTree;
using Behavior::TaskStatus;

namespace {

// An argument counts as missing both when no variable is attached and when the attached one is
// marked as none.
bool given(const Reflect::Ref<Behavior::SharedVariable>& argument) { return argument && !argument->IsNone(); }

}  // namespace

SendEvent::SendEvent() {
  Port("entityID", entityID);
  Port("eventName", eventName);
  Port("group", group);
  Port("IsAllGroup", IsAllGroup);
  Port("argument1", argument1);
  Port("argument2", argument2);
  Port("argument3", argument3);
}

void SendEvent::OnStart() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (Framework::Entity* entity = entities != nullptr ? entities->GetEntity(entityID->Value) : nullptr)
    targetGameObject_ = entity->gameObject();
  // Handles from an earlier start must go, or a restarted task would send to the same tree twice.
  behaviorTrees_.clear();
  if (Engine::GameObject* target = targetGameObject_.Get()) Gather(*target->transform());
  if (behaviorTrees_.empty()) IsError_ = true;
}

// Depth first, inactive objects too; the engine's list of an object's trees
// is asked for only where there is one, which keeps most starts from allocating.
void SendEvent::Gather(const Engine::Transform& at) {
  Engine::GameObject* object = at.gameObject();
  if (object->GetComponent<BehaviorTree>() != nullptr)
    for (BehaviorTree* tree : object->GetComponents<BehaviorTree>()) behaviorTrees_.emplace_back(tree);
  // Children come after their parent, so events reach outer trees before nested ones.
  for (int i = 0; i < at.childCount(); ++i) Gather(*at.GetChild(i));
}

TaskStatus SendEvent::OnUpdate() {
  if (IsError_) return TaskStatus::Failure;
  for (const auto& handle : behaviorTrees_) {
    BehaviorTree* tree = handle.Get();
    // A tree destroyed since OnStart leaves an empty handle and is passed over. If no tree matches
    // the group, nothing is sent and the answer is still Success.
    if (tree == nullptr || (!IsAllGroup->Value && tree->Group != group->Value)) continue;
    const std::string& name = eventName->Value;
    // The first missing argument ends the list: with argument1 and argument3 given but not
    // argument2, only argument1 is sent.
    if (!given(argument1))
      tree->SendEvent(name, Reflect::Variant());
    else if (!given(argument2))
      tree->SendEvent(name, argument1->GetValue());
    else if (!given(argument3))
      tree->SendEvent(name, argument1->GetValue(), argument2->GetValue());
    else
      tree->SendEvent(name, argument1->GetValue(), argument2->GetValue(), argument3->GetValue());
  }
  return TaskStatus::Success;
}

void SendEvent::OnReset() {
  targetGameObject_ = nullptr;
  IsError_ = false;
  eventName = Behavior::SharedString::From("");
}

}  // namespace Game::Runtime
