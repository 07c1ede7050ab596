/*
 * Adds the owner's type to FsmBase, which keeps the states and runs the transitions. Calls go down
 * as a type to look up, and come back through the private overrides, which cast the state and hand
 * it this machine. Create is the way to make one, and it runs OnInit on every state before
 * returning.
 */
#pragma once
// A finite-state machine owned by a TOwner. States are identified by their C++
// class, or by their registered type for callers that only have a type name.
// Whoever creates the machine calls Shutdown before deleting it.
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/fsm/FsmBase.h"
#include "framework/fsm/FsmState.h"

namespace Framework {

template <class TOwner>
class Fsm final : public FsmBase {
 public:
  using State = FsmState<TOwner>;

  // Calls OnInit of every state, in the given order.
  static std::unique_ptr<Fsm> Create(std::string name, TOwner& owner, std::vector<std::unique_ptr<State>> states) {
    // A vector of derived pointers does not convert to a vector of base pointers, so each one is
    // moved across.
    std::vector<std::unique_ptr<FsmStateBase>> base(std::make_move_iterator(states.begin()),
                                                    std::make_move_iterator(states.end()));
    std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), owner, std::move(base)));
    // Has to wait until construction is over: InitState is virtual, and the base constructor could
    // not reach the override here.
    fsm->InitStates();
    return fsm;
  }

  TOwner& Owner() const { return *owner_; }
  const std::type_info& OwnerType() const override { return typeid(TOwner); }

  template <class TState>
  void Start() {
    StartWith(typeid(TState));
  }
  void Start(const Reflect::TypeInfo& stateType) { StartWith(stateType); }

  template <class TState>
  bool HasState() const {
    return FindState(typeid(TState)) != nullptr;
  }
  bool HasState(const Reflect::TypeInfo& stateType) const { return FindState(stateType) != nullptr; }

  template <class TState>
  TState* GetState() const {
    // The lookup matches the exact class, so the cast holds. Asking for a base class of a state
    // finds nothing and gives null.
    return static_cast<TState*>(FindState(typeid(TState)));
  }
  State* GetState(const Reflect::TypeInfo& stateType) const { return static_cast<State*>(FindState(stateType)); }
  State* CurrentState() const { return static_cast<State*>(Current()); }

  std::vector<State*> GetAllStates() const {
    std::vector<State*> all;
    for (const auto& state : States()) all.push_back(static_cast<State*>(state.get()));
    return all;
  }

  template <class TState>
  void ChangeState() {
    ChangeTo(typeid(TState));
  }
  void ChangeState(const Reflect::TypeInfo& stateType) { ChangeTo(stateType); }

 private:
  Fsm(std::string name, TOwner& owner, std::vector<std::unique_ptr<FsmStateBase>> states)
      : FsmBase(std::move(name), std::move(states)), owner_(&owner) {}

  static State& Typed(FsmStateBase& state) { return static_cast<State&>(state); }
  void InitState(FsmStateBase& state) override { Typed(state).OnInit(*this); }
  void EnterState(FsmStateBase& state) override { Typed(state).OnEnter(*this); }
  void UpdateState(FsmStateBase& state, float elapseSeconds, float realElapseSeconds) override {
    Typed(state).OnUpdate(*this, elapseSeconds, realElapseSeconds);
  }
  // isShutdown is false for a change of state and true when Shutdown leaves the last one.
  void LeaveState(FsmStateBase& state, bool isShutdown) override { Typed(state).OnLeave(*this, isShutdown); }
  void DestroyState(FsmStateBase& state) override { Typed(state).OnDestroy(*this); }

  // Not owned: the owner must outlive the machine.
  TOwner* owner_;
};

}  // namespace Framework
