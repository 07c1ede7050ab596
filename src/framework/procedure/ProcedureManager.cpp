/*
 * Forwards each call to one state machine whose states are the procedures. Initialize has to come
 * first and succeeds once; StartProcedure then picks the state to run, and Update passes the frame
 * times on. Before Initialize the queries answer false, null or zero, Update and Shutdown do
 * nothing, and StartProcedure throws.
 */
#include "framework/procedure/ProcedureManager.h"

#include "framework/error/GameFrameworkException.h"

namespace Framework {

ProcedureManager::~ProcedureManager() = default;

void ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
  if (fsm_) throw GameFrameworkException("Procedure manager is already initialized.");
  // The machine takes pointers to its own state type, so the vector is rebuilt element by element;
  // the move iterators hand over ownership, as a unique_ptr cannot be copied.
  std::vector<std::unique_ptr<ProcedureOwner::State>> states(std::make_move_iterator(procedures.begin()),
                                                             std::make_move_iterator(procedures.end()));
  fsm_ = ProcedureOwner::Create("", *this, std::move(states));
}

void ProcedureManager::StartProcedure(const Reflect::TypeInfo& procedureType) { Machine().Start(procedureType); }

bool ProcedureManager::HasProcedure(const Reflect::TypeInfo& procedureType) const {
  return fsm_ && fsm_->HasState(procedureType);
}

ProcedureBase* ProcedureManager::GetProcedure(const Reflect::TypeInfo& procedureType) const {
  // Initialize fills the machine with ProcedureBase objects only, which is what makes this
  // downcast valid.
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->GetState(procedureType)) : nullptr;
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
  return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

float ProcedureManager::CurrentProcedureTime() const { return fsm_ ? fsm_->CurrentStateTime() : 0.0f; }

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (fsm_) fsm_->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
  if (fsm_) fsm_->Shutdown();
}

ProcedureOwner& ProcedureManager::Machine() const {
  if (!fsm_) throw GameFrameworkException("You must initialize procedure first.");
  return *fsm_;
}

}  // namespace Framework
