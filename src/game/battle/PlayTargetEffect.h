#pragma once
// Shows one effect entity on the target entity (the owner's own entity when
// `TagetEntityID` is -1), at its child `ChildName` when one is named, attached
// there with `IsAttach`, for as long as the effect's particle systems play;
// then hides it and answers Success.
#include <vector>

#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedString.h"
#include "game/battle/EntityShowListener.h"
#include "game/battle/LauncherBase.h"
#include "game/battle/SharedEntityData.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}

namespace Game::Runtime {

class PlayTargetEffect : public LauncherBase {
 public:
  PlayTargetEffect();
  ~PlayTargetEffect() override { StopTimer(); }
  void OnAwake() override;
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;
  void OnBehaviorComplete() override;

  Reflect::Ref<Behavior::SharedGameObject> selfGameObject = Behavior::SharedGameObject::From({});
  Reflect::Ref<Behavior::SharedInt> TagetEntityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<SharedEntityData> effectData = SharedEntityData::From({});
  Reflect::Ref<Behavior::SharedString> ChildName = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedBool> IsAttach = Behavior::SharedBool::From(true);
  // Read by behavior assets only.
  Reflect::Ref<Behavior::SharedBool> IsFullEffect = Behavior::SharedBool::From(false);

  Reflect::Handle<Engine::GameObject> _selfGameObject;
  int waitShowEntityID = -1;
  Reflect::Handle<Framework::Entity> effect;
  std::vector<Reflect::Handle<Framework::Entity>> effectList;
  bool IsComplete = false;
  bool IsError = false;

 private:
  void Shown(Framework::Entity& entity);
  void Place();
  void StopTimer();

  EntityShowListener listener_;
  int timer_ = 0;
};

}  // namespace Game::Runtime
