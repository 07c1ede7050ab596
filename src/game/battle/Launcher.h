#pragma once
// Launches a skill as an entity of its own: shows an empty effect entity at
// the cast point (the tree's own object when none is given) and gives it a
// tree of the skill's preloaded behavior asset, named `Type`, with
// `Parameters` copied into the variables it has. Success once the entity is
// shown and its tree started (the launched tree is not waited for), Failure
// when a show fails meanwhile.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedGameObject.h"
#include "behavior/variables/SharedString.h"
#include "game/battle/EntityShowListener.h"
#include "game/battle/SharedNamedVariableList.h"

namespace Game::Runtime {

class Launcher : public Behavior::Action {
 public:
  Launcher();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override { Stop(); }
  void OnReset() override { Stop(); }

  Reflect::Ref<Behavior::SharedString> Type = Behavior::SharedString::From("");
  Reflect::Ref<Behavior::SharedGameObject> CastPoint = Behavior::SharedGameObject::From({});
  Reflect::Ref<SharedNamedVariableList> Parameters = SharedNamedVariableList::From({});

  int LauncherID = -1;
  bool IsComplete = false;
  bool IsError = false;

 private:
  void Shown(Framework::Entity& entity);
  void Stop();

  EntityShowListener listener_;
};

}  // namespace Game::Runtime
