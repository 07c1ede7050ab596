#pragma once
// The procedure machine: the procedures of the run as states of one FSM whose
// owner is this manager. The procedure component fills it from its scene
// fields and ticks it every frame.
#include <memory>
#include <vector>

#include "framework/fsm/Fsm.h"
#include "framework/procedure/ProcedureBase.h"

namespace Framework {

class ProcedureManager {
 public:
  ProcedureManager() = default;
  ProcedureManager(const ProcedureManager&) = delete;
  ProcedureManager& operator=(const ProcedureManager&) = delete;
  ~ProcedureManager();

  // Creates the machine; each procedure's OnInit runs here. Once only.
  void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
  bool IsInitialized() const { return fsm_ != nullptr; }

  template <class T>
  void StartProcedure() {
    Machine().template Start<T>();
  }
  void StartProcedure(const Reflect::TypeInfo& procedureType);

  template <class T>
  bool HasProcedure() const {
    return fsm_ && fsm_->template HasState<T>();
  }
  bool HasProcedure(const Reflect::TypeInfo& procedureType) const;
  template <class T>
  T* GetProcedure() const {
    return fsm_ ? fsm_->template GetState<T>() : nullptr;
  }
  ProcedureBase* GetProcedure(const Reflect::TypeInfo& procedureType) const;

  // Null until the entrance procedure has started.
  ProcedureBase* CurrentProcedure() const;
  float CurrentProcedureTime() const;

  void Update(float elapseSeconds, float realElapseSeconds);
  void Shutdown();

  ProcedureOwner* ProcedureFsm() const { return fsm_.get(); }

 private:
  ProcedureOwner& Machine() const;

  std::unique_ptr<ProcedureOwner> fsm_;
};

}  // namespace Framework
