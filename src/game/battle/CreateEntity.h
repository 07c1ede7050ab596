#pragma once
// Shows the entities of `EntityList` (scripted ones with their `fn` and user
// data) and lists their ids in `returnEntityIDList` in the order the shows
// complete; Success once every show succeeded or failed. A failed show is
// not listed.
#include <vector>

#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedIntList.h"
#include "game/battle/EntityShowListener.h"
#include "game/battle/SharedEntityDataList.h"

namespace Game::Runtime {

class CreateEntity : public Behavior::Action {
 public:
  CreateEntity();
  void OnAwake() override;
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnReset() override;

  Reflect::Ref<SharedEntityDataList> EntityList = SharedEntityDataList::From({});
  Reflect::Ref<Behavior::SharedIntList> returnEntityIDList = Behavior::SharedIntList::From({});

  std::vector<int> waitShowEntityIDList;

 private:
  void Shown(Framework::Entity& entity);
  void Failed(int id);

  EntityShowListener listener_;
};

}  // namespace Game::Runtime
