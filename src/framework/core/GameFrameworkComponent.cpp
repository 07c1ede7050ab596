/*
 * Ties a component's life to the registry and creates helper objects by type name.
 * CreateRegistered does the untyped part of the CreateHelper template: it looks up the type,
 * checks it and returns a new object, which the template puts into a unique_ptr.
 */
#include "framework/core/GameFrameworkComponent.h"

#include "engine/log/Debug.h"
#include "framework/core/GameEntry.h"
#include "reflect/Registry.h"

namespace Framework {

void GameFrameworkComponent::Awake() { GameEntry::RegisterComponent(this); }

void GameFrameworkComponent::OnDestroy() { GameEntry::UnregisterComponent(this); }

Reflect::Object* GameFrameworkComponent::CreateRegistered(const std::string& typeName, const Reflect::TypeInfo& base,
                                                          const char* what) {
  const Reflect::TypeInfo* type = Reflect::Registry::Find(typeName);
  if (type == nullptr) {
    Engine::Debug::LogError(std::string("Can not find ") + what + " type '" + typeName + "'.");
    return nullptr;
  }
  // The IsA check is what makes the template's static_cast to the helper type valid.
  if (!type->IsA(base) || !type->CanCreate()) {
    Engine::Debug::LogError(std::string("Type '") + typeName + "' is not a " + what + " that can be created (" +
                            base.FullName() + " expected).");
    return nullptr;
  }
  return type->Create();
}

void GameFrameworkComponent::Bind(Reflect::ClassBuilder<GameFrameworkComponent>&) {}

}  // namespace Framework
