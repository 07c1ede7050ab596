/*
 * Creates the procedures named in the component's fields, hands them to the manager and enters the
 * entrance procedure at the end of the frame. Start drives this once; after that Update passes the
 * frame times on to the manager, and OnDestroy shuts it down. A bad configuration is logged and
 * leaves the component without a started procedure. The entrance can be changed only before the
 * manager has its state machine.
 */
#include "framework/procedure/ProcedureComponent.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/frame/Time.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "framework/error/GameFrameworkException.h"
#include "reflect/Registry.h"

namespace Framework {

void ProcedureComponent::Start() {
  const Reflect::TypeInfo* entrance = CreateProcedures();
  if (entrance != nullptr) StartCoroutine(EnterAtEndOfFrame(entrance));
}

// Returns the entrance type, or null after logging what was wrong. All names are checked before
// the manager sees any procedure, and an early return frees those created so far.
const Reflect::TypeInfo* ProcedureComponent::CreateProcedures() {
  std::vector<std::unique_ptr<ProcedureBase>> procedures;
  const Reflect::TypeInfo* entrance = nullptr;
  for (const std::string& name : m_AvailableProcedureTypeNames) {
    const Reflect::TypeInfo* type = Reflect::Registry::Find(name);
    if (type == nullptr) {
      Engine::Debug::LogError("Can not find procedure type '" + name + "'.");
      return nullptr;
    }
    // The cast below is unchecked, so a type that does not derive from ProcedureBase has to be
    // turned away here.
    if (!type->IsA(ProcedureBase::StaticType()) || !type->CanCreate()) {
      Engine::Debug::LogError("Type '" + name + "' is not a procedure that can be created.");
      return nullptr;
    }
    procedures.emplace_back(static_cast<ProcedureBase*>(type->Create()));
    if (name == m_EntranceProcedureTypeName) entrance = type;
  }
  if (entrance == nullptr) {
    Engine::Debug::LogError("Entrance procedure '" + m_EntranceProcedureTypeName +
                            "' is invalid: it is not among the available procedures.");
    return nullptr;
  }
  try {
    // The manager takes over the procedures; entrance stays usable because it points to type
    // information, not to one of them.
    manager_.Initialize(std::move(procedures));
  } catch (const GameFrameworkException& e) {
    Engine::Debug::LogException(e);
    return nullptr;
  }
  return entrance;
}

Engine::Routine ProcedureComponent::EnterAtEndOfFrame(const Reflect::TypeInfo* entrance) {
  // Control goes back to the caller of StartCoroutine here, so Start returns before any procedure
  // is entered.
  co_yield Reflect::MakeRef<Engine::WaitForEndOfFrame>();
  manager_.StartProcedure(*entrance);
}

void ProcedureComponent::SetEntranceProcedure(const std::string& typeName) {
  // Start has already picked the entrance by the time the state machine exists, so a new name
  // would have no effect.
  if (manager_.ProcedureFsm() != nullptr)
    throw std::logic_error("Entrance procedure '" + typeName + "' is chosen too late: the procedures already run.");
  if (std::ranges::find(m_AvailableProcedureTypeNames, typeName) == m_AvailableProcedureTypeNames.end()) {
    std::string available;
    // Joins the names for the message, such as "A, B", with no comma before the first.
    for (const std::string& name : m_AvailableProcedureTypeNames) available += (available.empty() ? "" : ", ") + name;
    throw std::invalid_argument("Entrance procedure '" + typeName +
                                "' is invalid: it is not among the available procedures (" + available + ").");
  }
  m_EntranceProcedureTypeName = typeName;
}

void ProcedureComponent::Update() { manager_.Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime()); }

void ProcedureComponent::OnDestroy() {
  // Shut down before the base class does its own part of the destruction.
  manager_.Shutdown();
  GameFrameworkComponent::OnDestroy();
}

void ProcedureComponent::Bind(Reflect::ClassBuilder<ProcedureComponent>& b) {
  b.Field("m_AvailableProcedureTypeNames", &ProcedureComponent::m_AvailableProcedureTypeNames)
      .Field("m_EntranceProcedureTypeName", &ProcedureComponent::m_EntranceProcedureTypeName)
      .Property("CurrentProcedure", &ProcedureComponent::CurrentProcedure)
      .Property("CurrentProcedureTime", &ProcedureComponent::CurrentProcedureTime);
  // Callers through reflection give a type name, which is looked up first; an unknown name gives
  // false rather than an error. The plus sign turns the lambda into a plain function pointer.
  b.Method(
      "HasProcedure",
      +[](ProcedureComponent* self, const std::string& typeName) {
        const Reflect::TypeInfo* type = Reflect::Registry::Find(typeName);
        return type != nullptr && self->HasProcedure(*type);
      },
      {"procedureTypeName"});
}

}  // namespace Framework
