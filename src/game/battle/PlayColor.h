#pragma once
// Tints every renderer under the target object (the tree's own object when
// none is given) with the hit colour `HexColor` at strength `Value` for
// `DeleyTime` seconds, then takes the tint off and answers Success. Failure
// for an empty colour, with nothing touched.
#include <vector>

#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedString.h"
#include "game/effects/MaterialPropertyToShader.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class PlayColor : public Behavior::Action {
 public:
  PlayColor();
  ~PlayColor() override { StopTimer(); }
  void OnAwake() override;
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnReset() override { Restore(); }

  Reflect::Ref<Behavior::SharedGameObject> TargetGameObject = Behavior::SharedGameObject::From({});
  Reflect::Ref<Behavior::SharedFloat> DeleyTime = Behavior::SharedFloat::From(0);
  Reflect::Ref<Behavior::SharedString> HexColor = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedFloat> Value = Behavior::SharedFloat::From(0);

  Reflect::Handle<Engine::GameObject> selfGameobject;
  std::vector<Reflect::Ref<MaterialPropertyToShader>> materialPropertys;
  bool IsComplete = false;
  bool IsError = false;

 private:
  void Restore();
  void StopTimer();

  bool built_ = false;
  int timer_ = 0;
};

}  // namespace Game::Runtime
