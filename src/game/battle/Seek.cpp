/*
 * Steers a navigation agent towards an entity or one of its descendants. OnStart sets up the
 * agent, resolves the target into handles and gives a first destination; OnUpdate then refreshes
 * the destination from the target's current position, so a moving target is followed. The handles
 * are read anew on each update, and a target or agent that has gone ends the task with Failure.
 */
#include "game/battle/Seek.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"
#include "tween/TweenManager.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

Seek::Seek() {
  Port("SeekGameObject", SeekGameObject);
  Port("speed", speed);
  Port("angularSpeed", angularSpeed);
  Port("arriveDistance", arriveDistance);
  Port("stopOnTaskEnd", stopOnTaskEnd);
  Port("TargetEntityID", TargetEntityID);
  Port("ChildName", ChildName);
  Port("Test", Test);
}

Engine::GameObject* Seek::Mover() const {
  Engine::GameObject* mover = SeekGameObject->Value.Get();
  return mover != nullptr ? mover : gameObject();
}

// The agent is looked up only here, so SeekGameObject must already hold its object when the task
// awakes.
void Seek::OnAwake() { agent_ = Mover()->GetComponent<Engine::NavMeshAgent>(); }

void Seek::OnStart() {
  Engine::NavMeshAgent* agent = agent_.Get();
  if (agent != nullptr) {
    agent->SetSpeed(speed->Value);
    agent->SetAngularSpeed(angularSpeed->Value);
    agent->SetIsStopped(false);
  }
  Framework::EntityComponent* entities = EntityExtension::Component();
  Framework::Entity* entity = entities != nullptr ? entities->GetEntity(TargetEntityID->Value) : nullptr;
  if (entity == nullptr) return;
  // Kept to notice in OnUpdate that the mover belongs to the very entity it is sent to.
  seeker_ = Mover()->GetComponentInParent<Framework::Entity>();
  targetEntity_ = entity;
  if (ChildName->Value.empty())
    target_ = entity->gameObject();
  else if (Engine::Transform* child = entity->transform()->Find(ChildName->Value))
    target_ = child->gameObject();
  if (Engine::GameObject* target = target_.Get()) {
    Test->Value = target;
    if (agent != nullptr) agent->SetDestination(target->transform()->position());
  }
}

// Needs a live agent, which OnUpdate checks first. A stopped agent counts as arrived wherever it
// stands; while a path is still pending the remaining distance is not consulted, so a new
// destination is not mistaken for a reached one.
bool Seek::HasArrived() const {
  const Engine::NavMeshAgent* agent = agent_.Get();
  return agent->isStopped() || (!agent->pathPending() && agent->remainingDistance() <= arriveDistance->Value);
}

TaskStatus Seek::OnUpdate() {
  Engine::GameObject* target = target_.Get();
  Engine::NavMeshAgent* agent = agent_.Get();
  if (target == nullptr) return TaskStatus::Failure;
  // Comes before the agent check, so seeking oneself succeeds even without an agent.
  if (seeker_.Get() != nullptr && seeker_.Get() == targetEntity_.Get()) return TaskStatus::Success;
  if (agent == nullptr) return TaskStatus::Failure;
  const Engine::Vector3 goal = target->transform()->position();
  if (HasArrived()) {
    Tween::TweenManager::TurnTowards(transform(), goal, 0.1f);
    return TaskStatus::Success;
  }
  // With a speed of 10 the agent moves at 15 beyond 1 unit and at 10 from exactly 1 unit inwards.
  const bool far = Engine::Vector3Math::Distance(Mover()->transform()->position(), goal) > 1;
  agent->SetSpeed(far ? speed->Value * 1.5f : speed->Value);
  agent->SetDestination(goal);
  return TaskStatus::Running;
}

void Seek::OnEnd() {
  Engine::NavMeshAgent* agent = agent_.Get();
  if (agent == nullptr || !agent->gameObject()->activeInHierarchy()) return;
  // An agent that is not stopped keeps its destination and is given control of its rotation again.
  if (stopOnTaskEnd->Value) agent->SetIsStopped(true);
  else agent->updateRotation = true;
}

}  // namespace Game::Runtime
