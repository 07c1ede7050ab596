#pragma once
// Shoots one effect entity from the tree's object at the target entity (at
// its child `HitChild` when it has one), at `Duration` units per second
// towards where the target was at launch, and tells the target it was hit on
// arrival. A target gone before launch or during the flight fails the task,
// the effect hidden and no hit told.
#include <vector>

#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedString.h"
#include "game/battle/EntityShowListener.h"
#include "game/battle/LauncherBase.h"
#include "game/battle/SharedEntityData.h"
#include "reflect/Handle.h"

namespace Framework {
class Entity;
}
namespace Tween {
class Tweener;
}

namespace Game::Runtime {

class PlayFollowEffect : public LauncherBase {
 public:
  PlayFollowEffect();
  ~PlayFollowEffect() override { StopFlight(); }
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override;

  Reflect::Ref<Behavior::SharedInt> TagetEntityID = Behavior::SharedInt::From(-1);
  Reflect::Ref<Behavior::SharedString> HitChild = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedFloat> Duration = Behavior::SharedFloat::From(10);
  Reflect::Ref<SharedEntityData> effectData = SharedEntityData::From({});
  // Read by behavior assets only.
  Reflect::Ref<Behavior::SharedFloat> ViewAngle = Behavior::SharedFloat::From(90);
  Reflect::Ref<Behavior::SharedInt> Count = Behavior::SharedInt::From(1);
  Reflect::Ref<Behavior::SharedFloat> ArriveDistance = Behavior::SharedFloat::From(0.5f);
  Reflect::Ref<Behavior::SharedFloat> distance = Behavior::SharedFloat::From(20);
  Reflect::Ref<Behavior::SharedBool> IsAcross = Behavior::SharedBool::From(false);

  int waitShowEntityID = -1;
  Reflect::Handle<Framework::Entity> effect;
  std::vector<Reflect::Handle<Framework::Entity>> effectList;
  bool IsComplete = false;
  bool IsError = false;

 private:
  void Shown(Framework::Entity& entity);
  void Launch();
  void Flying();
  void Arrived();
  // Parks the effect at the world origin and hides it.
  void PutAway();
  void StopFlight();

  EntityShowListener listener_;
  Reflect::Handle<Framework::Entity> target_;
  Reflect::Handle<Tween::Tweener> tween_;
};

}  // namespace Game::Runtime
