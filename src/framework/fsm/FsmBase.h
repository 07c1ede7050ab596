#pragma once
// The part of an FSM that does not depend on its owner type: the states, the
// current state and its time, the data by name, and the checks. Fsm<TOwner>
// adds the typed calls into the states.
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "framework/fsm/FsmStateBase.h"
#include "reflect/Variant.h"

namespace Reflect {
class TypeInfo;
}

namespace Framework {

class FsmBase {
 public:
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;
  virtual ~FsmBase();

  const std::string& Name() const { return name_; }
  // "<owner type>" or "<owner type>.<name>".
  std::string FullName() const;
  virtual const std::type_info& OwnerType() const = 0;

  std::size_t FsmStateCount() const { return states_.size(); }
  bool IsRunning() const { return current_ != nullptr; }
  bool IsDestroyed() const { return destroyed_; }
  // Empty while no state is current.
  std::string CurrentStateName() const;
  float CurrentStateTime() const { return currentStateTime_; }

  void Update(float elapseSeconds, float realElapseSeconds);
  // Leaves the current state and destroys every state; the state objects live
  // on until the machine itself is deleted, so a state may shut its own machine
  // down from its callbacks.
  void Shutdown();

  bool HasData(const std::string& name) const;
  // Nil for a name that holds no data.
  Reflect::Variant GetData(const std::string& name) const;
  void SetData(const std::string& name, Reflect::Variant data);
  bool RemoveData(const std::string& name);

 protected:
  FsmBase(std::string name, std::vector<std::unique_ptr<FsmStateBase>> states);

  void InitStates();
  FsmStateBase* FindState(const std::type_info& type) const;
  FsmStateBase* FindState(const Reflect::TypeInfo& type) const;
  void StartWith(const std::type_info& type);
  void StartWith(const Reflect::TypeInfo& type);
  void ChangeTo(const std::type_info& type);
  void ChangeTo(const Reflect::TypeInfo& type);
  FsmStateBase* Current() const { return current_; }
  const std::vector<std::unique_ptr<FsmStateBase>>& States() const { return states_; }

  virtual void InitState(FsmStateBase& state) = 0;
  virtual void EnterState(FsmStateBase& state) = 0;
  virtual void UpdateState(FsmStateBase& state, float elapseSeconds, float realElapseSeconds) = 0;
  virtual void LeaveState(FsmStateBase& state, bool isShutdown) = 0;
  virtual void DestroyState(FsmStateBase& state) = 0;

 private:
  void CheckAlive() const;
  void Start(FsmStateBase* state, const std::string& typeName);
  void Change(FsmStateBase* state, const std::string& typeName);

  std::string name_;
  std::vector<std::unique_ptr<FsmStateBase>> states_;
  FsmStateBase* current_ = nullptr;
  float currentStateTime_ = 0;
  bool leaving_ = false;
  bool destroyed_ = false;
  std::unordered_map<std::string, Reflect::Variant> data_;
};

}  // namespace Framework
