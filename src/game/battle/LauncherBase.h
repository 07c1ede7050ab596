#pragma once
// The base of tasks that run in the tree of a launched skill entity: with
// `IsLauncher` set, the end of that tree takes the tree off the entity and
// hides the entity, so a skill cleans itself up once its tree is done.
#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"

namespace Game::Runtime {

class LauncherBase : public Behavior::Action {
 public:
  LauncherBase() { Port("IsLauncher", IsLauncher); }
  void OnBehaviorComplete() override;

  Reflect::Ref<Behavior::SharedBool> IsLauncher = Behavior::SharedBool::From(false);
};

}  // namespace Game::Runtime
