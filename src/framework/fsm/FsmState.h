#pragma once
// One state of an Fsm<TOwner>. The machine calls OnInit once when it is created,
// OnEnter / OnUpdate / OnLeave while the state is current, and OnDestroy when it
// shuts down. A state changes the machine from its callbacks with ChangeState;
// the change happens at once: this state's OnLeave, then the new state's OnEnter.
#include "framework/fsm/FsmStateBase.h"

namespace Reflect {
class TypeInfo;
}

namespace Framework {

template <class TOwner>
class Fsm;

template <class TOwner>
class FsmState : public FsmStateBase {
 protected:
  virtual void OnInit(Fsm<TOwner>& fsm) { (void)fsm; }
  virtual void OnEnter(Fsm<TOwner>& fsm) { (void)fsm; }
  virtual void OnUpdate(Fsm<TOwner>& fsm, float elapseSeconds, float realElapseSeconds) {
    (void)fsm, (void)elapseSeconds, (void)realElapseSeconds;
  }
  virtual void OnLeave(Fsm<TOwner>& fsm, bool isShutdown) { (void)fsm, (void)isShutdown; }
  virtual void OnDestroy(Fsm<TOwner>& fsm) { (void)fsm; }

  template <class TState>
  void ChangeState(Fsm<TOwner>& fsm) {
    fsm.template ChangeState<TState>();
  }
  void ChangeState(Fsm<TOwner>& fsm, const Reflect::TypeInfo& stateType) { fsm.ChangeState(stateType); }

 private:
  friend class Fsm<TOwner>;
};

}  // namespace Framework
