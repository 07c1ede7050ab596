#pragma once
// Runs the procedures of the start scene. Scene fields:
// "m_AvailableProcedureTypeNames" (registered full type names of the
// procedures, e.g. "Game.Runtime.ProcedureLaunch") and
// "m_EntranceProcedureTypeName" (one of them). On its first frame it creates
// every listed procedure; the entrance procedure is entered at the end of that
// frame and updated from the next one on. A name that is no registered
// procedure, or an entrance that is not listed, is an error in the log naming
// it, and no procedure runs.
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/procedure/ProcedureManager.h"

namespace Framework {

class ProcedureComponent : public GameFrameworkComponent {
  REFLECT_CLASS(ProcedureComponent, GameFrameworkComponent)

 public:
  ProcedureBase* CurrentProcedure() const { return manager_.CurrentProcedure(); }
  float CurrentProcedureTime() const { return manager_.CurrentProcedureTime(); }
  template <class T>
  bool HasProcedure() const {
    return manager_.HasProcedure<T>();
  }
  bool HasProcedure(const Reflect::TypeInfo& procedureType) const { return manager_.HasProcedure(procedureType); }
  template <class T>
  T* GetProcedure() const {
    return manager_.GetProcedure<T>();
  }
  ProcedureBase* GetProcedure(const Reflect::TypeInfo& procedureType) const {
    return manager_.GetProcedure(procedureType);
  }
  ProcedureOwner* ProcedureFsm() const { return manager_.ProcedureFsm(); }

  const std::string& EntranceProcedureTypeName() const { return m_EntranceProcedureTypeName; }
  // Chooses another of the available procedures to enter, before the component
  // starts. Throws std::invalid_argument naming a type that is not available,
  // std::logic_error once the procedures are created.
  void SetEntranceProcedure(const std::string& typeName);

  static void Bind(Reflect::ClassBuilder<ProcedureComponent>& b);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The type of the entrance procedure, or null after an error.
  const Reflect::TypeInfo* CreateProcedures();
  Engine::Routine EnterAtEndOfFrame(const Reflect::TypeInfo* entrance);

  std::vector<std::string> m_AvailableProcedureTypeNames;
  std::string m_EntranceProcedureTypeName;
  ProcedureManager manager_;
};

}  // namespace Framework
