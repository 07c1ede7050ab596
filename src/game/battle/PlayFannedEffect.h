#pragma once
// Shoots a fan of `Count` effect entities from the tree's object, from
// `ViewAngle` degrees left of its forward direction towards `ViewAngle`
// degrees right in whole-degree steps; each flies `distance` units at
// `MoveSpeed` and tells each entity of `targetGroups` it passes within
// `ArriveDistance` that it was hit ("Damage" to every tree on it), stopping at
// the first unless `IsAcross`. An entity is hit once per task until reset.
// Success once every effect has landed.
#include <vector>

#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedStringList.h"
#include "engine/math/Vector3.h"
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

class PlayFannedEffect : public LauncherBase {
 public:
  PlayFannedEffect();
  ~PlayFannedEffect() override { StopFlights(); }
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnReset() override;

  // The point `dis` units from the tree's object, `angle` degrees right of its forward direction.
  Engine::Vector3 GetDistancePoint(float angle, float dis) const;
  // The angle of each effect of a fan, in launch order.
  static std::vector<float> FanAngles(float viewAngle, int count);

  Reflect::Ref<Behavior::SharedStringList> targetGroups = Behavior::SharedStringList::From({});
  Reflect::Ref<Behavior::SharedFloat> ViewAngle = Behavior::SharedFloat::From(90);
  Reflect::Ref<Behavior::SharedInt> Count = Behavior::SharedInt::From(1);
  Reflect::Ref<Behavior::SharedFloat> ArriveDistance = Behavior::SharedFloat::From(0.5f);
  Reflect::Ref<Behavior::SharedFloat> MoveSpeed = Behavior::SharedFloat::From(10);
  Reflect::Ref<Behavior::SharedFloat> distance = Behavior::SharedFloat::From(20);
  Reflect::Ref<SharedEntityData> effectData = SharedEntityData::From({});
  Reflect::Ref<Behavior::SharedBool> IsAcross = Behavior::SharedBool::From(false);

  std::vector<Reflect::Handle<Framework::Entity>> effectList;
  std::vector<int> waitShowEntityIDList;
  std::vector<int> HistoryEntityIDList;
  bool IsComplete = false;
  bool IsError = false;

 private:
  struct Flight {
    Reflect::Handle<Framework::Entity> effect;
    Reflect::Handle<Tween::Tweener> tween;
    bool landed = false;
  };

  void Shown(Framework::Entity& entity);
  void Launch();
  void HitTest(Flight& flight);
  void Landed(Flight& flight);
  void HideEffects();
  void StopFlights();
  void Finish();

  EntityShowListener listener_;
  // Kept between starts so a turn after the first allocates nothing.
  std::vector<Flight> flights_;
  std::vector<Framework::Entity*> groupEntities_;
};

}  // namespace Game::Runtime
