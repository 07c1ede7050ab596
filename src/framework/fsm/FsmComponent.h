#pragma once
// Creates and destroys FSMs and ticks every running one each frame with the
// frame's scaled and unscaled time. FSMs are named per owner type. A state may
// destroy its own FSM from its callbacks: the machine is shut down at once and
// deleted after the tick.
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/fsm/Fsm.h"
#include "framework/core/GameFrameworkComponent.h"

namespace Framework {

class FsmComponent : public GameFrameworkComponent {
  REFLECT_CLASS(FsmComponent, GameFrameworkComponent)

 public:
  std::size_t Count() const;

  template <class T>
  bool HasFsm(const std::string& name = "") const {
    return Find(typeid(T), name) != nullptr;
  }
  template <class T>
  Fsm<T>* GetFsm(const std::string& name = "") const {
    return static_cast<Fsm<T>*>(Find(typeid(T), name));
  }
  std::vector<FsmBase*> GetAllFsms() const;

  // A second FSM of the same owner type and name is an error.
  template <class T>
  Fsm<T>* CreateFsm(const std::string& name, T& owner, std::vector<std::unique_ptr<FsmState<T>>> states) {
    CheckUnique(typeid(T), name);
    return static_cast<Fsm<T>*>(Add(Fsm<T>::Create(name, owner, std::move(states))));
  }
  template <class T>
  bool DestroyFsm(const std::string& name = "") {
    return DestroyFsm(Find(typeid(T), name));
  }
  bool DestroyFsm(FsmBase* fsm);

  static void Bind(Reflect::ClassBuilder<FsmComponent>& b);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  FsmBase* Find(const std::type_info& ownerType, const std::string& name) const;
  void CheckUnique(const std::type_info& ownerType, const std::string& name) const;
  FsmBase* Add(std::unique_ptr<FsmBase> fsm);
  void Collect();

  std::vector<std::unique_ptr<FsmBase>> fsms_;
  bool ticking_ = false;
};

}  // namespace Framework
