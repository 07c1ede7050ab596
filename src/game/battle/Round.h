#pragma once
// Walks the fighters of a battle, one turn each per pass (a bout), until the
// bout counter reaches MaxBount. A turn is announced through returnEntityID
// and the tree event "RoundStart"; it ends on "RoundCompelte" (after
// DeleyNextRound seconds of game time), or when the fighter vanishes or goes
// inactive. Each pass ends with "BoutCompelte".
#include <memory>
#include <vector>

#include "behavior/tasks/Action.h"
#include "behavior/variables/SharedBool.h"
#include "behavior/variables/SharedFloat.h"
#include "behavior/variables/SharedInt.h"
#include "behavior/variables/SharedIntList.h"
#include "behavior/variables/SharedStringList.h"

namespace Game::Runtime {

class Round : public Behavior::Action {
 public:
  Round();
  void OnStart() override;
  Behavior::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnReset() override;
  void OnBehaviorComplete() override { Unsubscribe(); }

  Reflect::Ref<Behavior::SharedBool> IsGroup = Behavior::SharedBool::From(false);
  Reflect::Ref<Behavior::SharedStringList> RoundEntityGroups = Reflect::MakeRef<Behavior::SharedStringList>();
  Reflect::Ref<Behavior::SharedIntList> RoundEntityIDList = Reflect::MakeRef<Behavior::SharedIntList>();
  Reflect::Ref<Behavior::SharedFloat> DeleyNextRound = Behavior::SharedFloat::From(0);
  Reflect::Ref<Behavior::SharedInt> returnEntityID = Behavior::SharedInt::From(0);
  Reflect::Ref<Behavior::SharedInt> retrunBout = Behavior::SharedInt::From(0);
  Reflect::Ref<Behavior::SharedInt> MaxBount = Behavior::SharedInt::From(0);

  int index = 0;
  std::vector<int> entityIDList;
  bool isCompelte = false;

 private:
  void GatherTargets();
  void NextRound();
  void RoundCompelte();
  void Unsubscribe();
  void Clear();

  int handler_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Game::Runtime
