/*
 * Keeps handles to the live framework components in one list and answers lookups by type from it.
 * Components enter and leave the list through the register and unregister calls made by their
 * Awake and OnDestroy, so a lookup depends on the asked component having awoken. Shutting down
 * reads the start scene's path, destroys the base component's object, empties the list and then
 * does what the shutdown type asks for.
 */
#include "framework/core/GameEntry.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/log/GameFrameworkLog.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Registry.h"

namespace Framework {
namespace {

// A static inside the function is built at the first call, so the list exists however early a
// component registers.
std::vector<Reflect::Handle<GameFrameworkComponent>>& registry() {
  static std::vector<Reflect::Handle<GameFrameworkComponent>> components;
  return components;
}

const char* shutdownName(ShutdownType type) {
  switch (type) {
    case ShutdownType::None: return "None";
    case ShutdownType::Restart: return "Restart";
    case ShutdownType::Quit: return "Quit";
  }
  return "?";
}

void restart(const std::string& startScene) {
  if (startScene.empty()) {
    Engine::Debug::LogError("Can not restart Game Framework: the start scene has no file to load again.");
    return;
  }
  try {
    Engine::SceneManager::LoadSceneAsync(startScene);
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Can not restart Game Framework: ") + e.what());
  }
}

}  // namespace

GameFrameworkComponent* GameEntry::GetComponent(const Reflect::TypeInfo& type) {
  GameFrameworkComponent* derived = nullptr;
  // An exact match ends the search at once. A derived one is merely remembered, the first in order
  // of registration, since an exact one may still follow.
  for (const auto& handle : Components()) {
    GameFrameworkComponent* c = handle.Get();
    if (c == nullptr) continue;
    if (&c->GetType() == &type) return c;
    if (derived == nullptr && c->GetType().IsA(type)) derived = c;
  }
  return derived;
}

void GameEntry::RegisterComponent(GameFrameworkComponent* component) {
  if (component == nullptr) {
    Engine::Debug::LogError("Game Framework component is invalid.");
    return;
  }
  auto& components = registry();
  // Handles of destroyed components go first: the loop below dereferences what is left, and a dead
  // entry must not block a new component of its type.
  std::erase_if(components, [](const auto& handle) { return handle.IsNull(); });
  for (const auto& handle : components) {
    // Compares the dynamic types, so a component and one of a class derived from it can both be
    // registered.
    if (typeid(*handle.Get()) == typeid(*component)) {
      Engine::Debug::LogError("Game Framework component type '" + component->GetType().FullName() +
                              "' is already exist.");
      return;
    }
  }
  components.emplace_back(component);
}

void GameEntry::UnregisterComponent(GameFrameworkComponent* component) {
  std::erase_if(registry(), [component](const auto& handle) { return handle.IsNull() || handle.Get() == component; });
}

void GameEntry::Shutdown(ShutdownType shutdownType) {
  GameFrameworkLog::Info(std::string("Shutdown Game Framework (") + shutdownName(shutdownType) + ")...");
  // The path is copied before the object is shut down. With no base component or no scene it stays
  // empty, and a restart then ends in a logged error.
  std::string startScene;
  if (BaseComponent* base = GetComponent<BaseComponent>()) {
    if (Engine::Scene* scene = base->gameObject()->scene()) startScene = scene->path();
    base->Shutdown();
  }
  // Lookups find nothing from here on, though the object itself lives until the end of the frame.
  registry().clear();
  switch (shutdownType) {
    case ShutdownType::None: return;
    case ShutdownType::Restart: restart(startScene); return;
    case ShutdownType::Quit: Engine::Application::Quit(); return;
  }
}

std::span<const Reflect::Handle<GameFrameworkComponent>> GameEntry::Components() { return registry(); }

void GameEntry::Bind(Reflect::ClassBuilder<GameEntry>& b) {
  b.StaticMethod("Shutdown", &GameEntry::Shutdown, {"shutdownType"})
      .StaticMethod("GetComponent", +[](const std::string& typeName) -> GameFrameworkComponent* {
        const Reflect::TypeInfo* type = Reflect::Registry::Find(typeName);
        return type ? GetComponent(*type) : nullptr;
      }, {"typeName"});
}

}  // namespace Framework
