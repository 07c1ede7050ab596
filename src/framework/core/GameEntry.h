#pragma once
// The registry of the framework's components, and the framework's shut-down.
// Components register themselves when they awake (see GameFrameworkComponent);
// GetComponent prefers a component of exactly the asked type, then one derived
// from it. Main thread only.
#include <span>
#include <typeinfo>

#include "framework/core/GameFrameworkComponent.h"
#include "framework/core/ShutdownType.h"
#include "reflect/Handle.h"

namespace Framework {

class GameEntry {
 public:
  template <class T>
  static T* GetComponent() {
    T* derived = nullptr;
    for (const auto& handle : Components()) {
      GameFrameworkComponent* c = handle.Get();
      if (c == nullptr) continue;
      if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
      if (derived == nullptr) derived = dynamic_cast<T*>(c);
    }
    return derived;
  }
  static GameFrameworkComponent* GetComponent(const Reflect::TypeInfo& type);

  // A second component of the same type is refused with an error.
  static void RegisterComponent(GameFrameworkComponent* component);
  static void UnregisterComponent(GameFrameworkComponent* component);

  // Destroys the base component's object (with the framework's components on
  // it) at the end of the frame and empties the registry; then Restart loads
  // the base component's scene again, Quit quits the application.
  static void Shutdown(ShutdownType shutdownType);

  static void Bind(Reflect::ClassBuilder<GameEntry>& b);

 private:
  static std::span<const Reflect::Handle<GameFrameworkComponent>> Components();
};

}  // namespace Framework
