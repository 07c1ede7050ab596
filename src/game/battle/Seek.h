#pragma once
// Walks SeekGameObject (the tree's object when it holds none) with its
// navigation agent to the entity TargetEntityID's object (or its descendant
// ChildName): at 1.5 x speed while farther than 1 unit, then at speed; once
// arrived it turns towards the target over 0.1 s and answers Success.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedString.h"
#include "engine/navigation/NavMeshAgent.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class Seek : public Behavior::Action {
 public:
  Seek();
  void OnAwake() override;
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnReset() override { TargetEntityID->Value = -1; }

  Reflect::Ref<Behavior::SharedGameObject> SeekGameObject = Reflect::MakeRef<Behavior::SharedGameObject>();
  Reflect::Ref<Behavior::SharedFloat> speed = Behavior::SharedFloat::From(10);
  Reflect::Ref<Behavior::SharedFloat> angularSpeed = Behavior::SharedFloat::From(120);
  Reflect::Ref<Behavior::SharedFloat> arriveDistance = Behavior::SharedFloat::From(0.2f);
  Reflect::Ref<Behavior::SharedBool> stopOnTaskEnd = Behavior::SharedBool::From(true);
  Reflect::Ref<Behavior::SharedInt> TargetEntityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedString> ChildName = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedGameObject> Test = Reflect::MakeRef<Behavior::SharedGameObject>();

 private:
  Engine::GameObject* Mover() const;
  bool HasArrived() const;

  Reflect::Handle<Engine::NavMeshAgent> agent_;
  Reflect::Handle<Framework::Entity> seeker_;
  Reflect::Handle<Framework::Entity> targetEntity_;
  Reflect::Handle<Engine::GameObject> target_;
};

}  // namespace Game::Runtime
