/*
 * Runs the state machine without knowing the owner's type. The constructor checks the states,
 * InitStates prepares them, Start enters the first, Change moves between them and Shutdown ends
 * the machine for good. Start and Change each have a lookup by C++ class and one by registered
 * type, and both end in the same private function.
 */
#include "framework/fsm/FsmBase.h"

#include <typeindex>
#include <unordered_set>

#include "framework/error/GameFrameworkException.h"
#include "reflect/TypeInfo.h"

namespace Framework {

FsmBase::FsmBase(std::string name, std::vector<std::unique_ptr<FsmStateBase>> states)
    : name_(std::move(name)), states_(std::move(states)) {
  if (states_.empty()) throw GameFrameworkException("FSM states is invalid.");
  // States are looked up by class, so a second instance of one class could never be reached and is
  // refused.
  std::unordered_set<std::type_index> seen;
  for (const auto& state : states_) {
    if (!state) throw GameFrameworkException("FSM states is invalid.");
    if (!seen.insert(typeid(*state)).second)
      throw GameFrameworkException("FSM '" + name_ + "' state '" + state->StateName() + "' is already exist.");
  }
}

// Does not call Shutdown: the derived part is already gone, and with it the overrides that reach
// the states.
FsmBase::~FsmBase() = default;

std::string FsmBase::FullName() const {
  std::string owner = FsmStateBase::NameOf(OwnerType());
  return name_.empty() ? owner : owner + "." + name_;
}

std::string FsmBase::CurrentStateName() const { return current_ ? current_->StateName() : std::string(); }

void FsmBase::InitStates() {
  for (const auto& state : states_) InitState(*state);
}

FsmStateBase* FsmBase::FindState(const std::type_info& type) const {
  for (const auto& state : states_)
    if (typeid(*state) == type) return state.get();
  return nullptr;
}

FsmStateBase* FsmBase::FindState(const Reflect::TypeInfo& type) const {
  for (const auto& state : states_)
    if (&state->GetType() == &type) return state.get();
  return nullptr;
}

void FsmBase::StartWith(const std::type_info& type) { Start(FindState(type), FsmStateBase::NameOf(type)); }
void FsmBase::StartWith(const Reflect::TypeInfo& type) { Start(FindState(type), type.FullName()); }
void FsmBase::ChangeTo(const std::type_info& type) { Change(FindState(type), FsmStateBase::NameOf(type)); }
void FsmBase::ChangeTo(const Reflect::TypeInfo& type) { Change(FindState(type), type.FullName()); }

void FsmBase::Start(FsmStateBase* state, const std::string& typeName) {
  CheckAlive();
  if (current_ != nullptr) throw GameFrameworkException("FSM '" + FullName() + "' is running, can not start again.");
  if (state == nullptr)
    throw GameFrameworkException("FSM '" + FullName() + "' can not start state '" + typeName + "' which is not exist.");
  currentStateTime_ = 0;
  // Set before EnterState, so OnEnter sees itself as current and may already change to another
  // state.
  current_ = state;
  EnterState(*current_);
}

void FsmBase::Change(FsmStateBase* state, const std::string& typeName) {
  CheckAlive();
  if (current_ == nullptr) throw GameFrameworkException("FSM '" + FullName() + "' current state is invalid.");
  if (state == nullptr)
    throw GameFrameworkException("FSM '" + FullName() + "' can not change state to '" + typeName +
                                 "' which is not exist.");
  // A change from inside OnLeave would leave the same state again, forever.
  if (leaving_)
    throw GameFrameworkException("FSM '" + FullName() + "' can not change state while leaving state '" +
                                 current_->StateName() + "'.");
  leaving_ = true;
  try {
    LeaveState(*current_, false);
  } catch (...) {
    // The old state stays current after a failed leave, and clearing the flag lets a later change
    // try again.
    leaving_ = false;
    throw;
  }
  leaving_ = false;
  currentStateTime_ = 0;
  // The target may be the current state: it is then left and entered again with its time back at
  // 0.
  current_ = state;
  EnterState(*current_);
}

void FsmBase::Update(float elapseSeconds, float realElapseSeconds) {
  if (current_ == nullptr) return;
  // Added before the update, so OnUpdate sees its own frame counted: steps of 0.5 and 0.25 read as
  // 0.5, then 0.75. Real time is passed on but not summed.
  currentStateTime_ += elapseSeconds;
  UpdateState(*current_, elapseSeconds, realElapseSeconds);
}

void FsmBase::Shutdown() {
  if (destroyed_) return;
  // Set first, so a Start or Change from OnLeave or OnDestroy throws and a nested Shutdown returns
  // at once.
  destroyed_ = true;
  if (FsmStateBase* leaving = std::exchange(current_, nullptr)) LeaveState(*leaving, true);
  for (const auto& state : states_) DestroyState(*state);
  // Cleared last, so OnLeave and OnDestroy can still read the data.
  data_.clear();
  currentStateTime_ = 0;
}

void FsmBase::CheckAlive() const {
  if (destroyed_) throw GameFrameworkException("FSM '" + FullName() + "' is destroyed.");
}

bool FsmBase::HasData(const std::string& name) const { return data_.contains(name); }

Reflect::Variant FsmBase::GetData(const std::string& name) const {
  auto it = data_.find(name);
  // A missing name gives a default Variant; HasData tells that apart from a stored one.
  return it == data_.end() ? Reflect::Variant() : it->second;
}

void FsmBase::SetData(const std::string& name, Reflect::Variant data) {
  if (name.empty()) throw GameFrameworkException("Data name is invalid.");
  data_[name] = std::move(data);
}

bool FsmBase::RemoveData(const std::string& name) { return data_.erase(name) > 0; }

}  // namespace Framework
