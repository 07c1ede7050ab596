/*
 * Runs a turn order as a behavior tree task. OnStart builds the fighter list and hands out the
 * first turn; NextRound moves index through that list and writes the chosen id to returnEntityID.
 * From then on the walk is driven from two sides: the tree event that ends a turn, and OnUpdate,
 * which passes over a fighter that is gone or inactive. When index runs off the list a bout is
 * counted, and isCompelte makes the next update answer Success.
 */
#include "game/battle/Round.h"

#include <algorithm>
#include <memory>
#include <string>

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "game/timer/TimerComponent.h"

namespace Game::Runtime {

using Behavior::TaskStatus;

Round::Round() {
  Port("IsGroup", IsGroup);
  Port("RoundEntityGroups", RoundEntityGroups);
  Port("RoundEntityIDList", RoundEntityIDList);
  Port("DeleyNextRound", DeleyNextRound);
  Port("returnEntityID", returnEntityID);
  Port("retrunBout", retrunBout);
  Port("MaxBount", MaxBount);
}

void Round::OnStart() {
  Clear();
  // handler_ has room for one id, so an earlier registration is dropped first; otherwise a
  // restarted task would react twice to one event.
  Unsubscribe();
  handler_ = Owner()->RegisterEvent("RoundCompelte", 1, [this](std::span<const Reflect::Variant>) { RoundCompelte(); });
  GatherTargets();
  NextRound();
}

// An id list is taken as it stands, repeats included, so 1, 2, 2 gives fighter 2 two turns per
// bout. Groups are merged without repeats: groups holding 1, 2 and 2, 3 give 1, 2, 3.
void Round::GatherTargets() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (!IsGroup->Value) {
    entityIDList = RoundEntityIDList->Value;
    return;
  }
  if (entities == nullptr) return;
  for (const std::string& name : RoundEntityGroups->Value) {
    if (!entities->HasEntityGroup(name)) continue;
    for (Framework::Entity* entity : EntityExtension::GetGroupEntitys(entities, name))
      if (std::find(entityIDList.begin(), entityIDList.end(), entity->Id()) == entityIDList.end())
        entityIDList.push_back(entity->Id());
  }
}

void Round::NextRound() {
  Framework::EntityComponent* entities = EntityExtension::Component();
  // Bounded so a walk over no existing fighter with a counter that never counts
  // up ends this call instead of spinning; the next update goes on from there.
  // Two passes reach any fighter that exists.
  for (std::size_t tries = 0; tries <= 2 * entityIDList.size(); ++tries) {
    if (index >= static_cast<int>(entityIDList.size())) {
      // A negative counter is left alone, so with a MaxBount of 0 or more the walk does not
      // complete. Counting from 0 with MaxBount 2 and three present fighters, six turns are given
      // before the check below holds.
      if (retrunBout->Value >= 0) ++retrunBout->Value;
      Owner()->SendEvent("BoutCompelte", Reflect::Variant(retrunBout->Value));
      index = 0;
      if (retrunBout->Value >= MaxBount->Value) {
        isCompelte = true;
        return;
      }
      // An empty list has no position 0 to read, so the call must stop here.
      if (entityIDList.empty()) return;
    }
    Engine::Debug::Log("index: " + std::to_string(index));
    int id = entityIDList[static_cast<std::size_t>(index)];
    // Carries the position in the list, not the entity id, and goes out before the id is looked
    // up, so a missing fighter's position is announced as well.
    Owner()->SendEvent("RoundStart", Reflect::Variant(index));
    ++index;
    if (entities != nullptr && entities->HasEntity(id)) {
      returnEntityID->Value = id;
      return;
    }
  }
}

TaskStatus Round::OnUpdate() {
  if (isCompelte) return TaskStatus::Success;
  if (returnEntityID->Value != -1) {
    Framework::EntityComponent* entities = EntityExtension::Component();
    Framework::Entity* entity = entities != nullptr ? entities->GetEntity(returnEntityID->Value) : nullptr;
    if (entity == nullptr || !entity->gameObject()->activeInHierarchy()) NextRound();
  }
  return TaskStatus::Running;
}

void Round::RoundCompelte() {
  if (DeleyNextRound->Value == 0) {
    returnEntityID->Value = -1;
    NextRound();
    return;
  }
  TimerComponent* timer = ClientApp::Timer();
  if (timer == nullptr) return;
  // The timer may fire after the task ended, and after its tree was destroyed.
  std::weak_ptr<int> alive = alive_;
  timer->Add(static_cast<int>(DeleyNextRound->Value * 1000), 0, [this, alive](int) {
    // Must come before any member is touched: alive_ dies with the task, so an expired pointer
    // means that this is no longer valid.
    if (alive.expired()) return false;
    returnEntityID->Value = -1;
    if (!isCompelte) NextRound();
    return false;
  });
}

void Round::Unsubscribe() {
  // Zero means nothing is registered, which lets start, end, reset and tree completion all call
  // this in any order.
  if (handler_ == 0) return;
  Owner()->UnregisterEvent(handler_);
  handler_ = 0;
}

void Round::Clear() {
  index = 0;
  entityIDList.clear();
  isCompelte = false;
}

void Round::OnEnd() {
  Unsubscribe();
  Clear();
}

void Round::OnReset() {
  Unsubscribe();
  Clear();
}

}  // namespace Game::Runtime
