#pragma once
// Listens on its tree for "DamageResult" (a list of skill results) and leaves
// what to show to the tree around it: it never finishes by itself.
#include "behavior/tasks/Action.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class PlaySkillResult : public Behavior::Action {
 public:
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override { return Behavior::TaskStatus::Running; }
  void OnEnd() override { Unregister(); }
  void OnBehaviorComplete() override { Unregister(); }

 private:
  void Unregister();

  Reflect::Handle<Framework::Entity> entity;
  int handler_ = 0;
};

}  // namespace Game::Runtime
