/*
 * Keeps the live machines in one owning list, in creation order. Lookups, counting and ticking
 * pass over a machine that is already shut down, since it can remain in the list for a while.
 * Destruction therefore has two steps: Shutdown at once, then deletion by Collect, which Update
 * postpones to its end through ticking_.
 */
#include "framework/fsm/FsmComponent.h"

#include <exception>

#include "engine/log/Debug.h"
#include "engine/frame/Time.h"
#include "framework/fsm/FsmStateBase.h"
#include "framework/error/GameFrameworkException.h"

namespace Framework {

std::size_t FsmComponent::Count() const {
  std::size_t n = 0;
  for (const auto& fsm : fsms_)
    if (!fsm->IsDestroyed()) ++n;
  return n;
}

std::vector<FsmBase*> FsmComponent::GetAllFsms() const {
  std::vector<FsmBase*> all;
  for (const auto& fsm : fsms_)
    if (!fsm->IsDestroyed()) all.push_back(fsm.get());
  return all;
}

FsmBase* FsmComponent::Find(const std::type_info& ownerType, const std::string& name) const {
  for (const auto& fsm : fsms_)
    if (!fsm->IsDestroyed() && fsm->OwnerType() == ownerType && fsm->Name() == name) return fsm.get();
  return nullptr;
}

// A machine that is shut down but not yet collected does not count, so its name is free again
// within the same tick.
void FsmComponent::CheckUnique(const std::type_info& ownerType, const std::string& name) const {
  if (Find(ownerType, name) == nullptr) return;
  std::string owner = FsmStateBase::NameOf(ownerType);
  throw GameFrameworkException("Already exist FSM '" + (name.empty() ? owner : owner + "." + name) + "'.");
}

FsmBase* FsmComponent::Add(std::unique_ptr<FsmBase> fsm) { return fsms_.emplace_back(std::move(fsm)).get(); }

bool FsmComponent::DestroyFsm(FsmBase* fsm) {
  if (fsm == nullptr || fsm->IsDestroyed()) return false;
  fsm->Shutdown();
  // Erasing during a tick would shift the list under Update's index loop and delete a machine
  // whose callback may still be running.
  if (!ticking_) Collect();
  return true;
}

void FsmComponent::Update() {
  ticking_ = true;
  // FSMs created during the tick start ticking next frame.
  std::size_t n = fsms_.size();
  // Goes by index because a callback may create a machine and reallocate fsms_. With n = 3, a
  // fourth added meanwhile sits at index 3 and waits.
  for (std::size_t i = 0; i < n; ++i) {
    FsmBase& fsm = *fsms_[i];
    if (fsm.IsDestroyed()) continue;
    // One machine's exception is logged here, so the others still tick and ticking_ is reset
    // below.
    try {
      fsm.Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
    } catch (const std::exception& e) {
      Engine::Debug::LogException(e);
    }
  }
  ticking_ = false;
  Collect();
}

void FsmComponent::OnDestroy() {
  for (const auto& fsm : fsms_) fsm->Shutdown();
  fsms_.clear();
  GameFrameworkComponent::OnDestroy();
}

void FsmComponent::Collect() {
  std::erase_if(fsms_, [](const std::unique_ptr<FsmBase>& fsm) { return fsm->IsDestroyed(); });
}

void FsmComponent::Bind(Reflect::ClassBuilder<FsmComponent>& b) { b.Property("Count", &FsmComponent::Count); }

}  // namespace Framework
