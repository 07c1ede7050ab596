#pragma once
// The base of every framework component and of the program's own components:
// awake, it registers itself with GameEntry, which finds it by type; destroyed,
// it leaves. A component that overrides Awake or OnDestroy calls these first.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "reflect/TypeInfo.h"

namespace Framework {

class GameFrameworkComponent : public Engine::MonoBehaviour {
  REFLECT_CLASS(GameFrameworkComponent, Engine::MonoBehaviour)

 public:
  static void Bind(Reflect::ClassBuilder<GameFrameworkComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

  // A new object of the registered type `typeName`, which must derive from T;
  // null, with an error naming `what` and the type, otherwise.
  template <class T>
  static std::unique_ptr<T> CreateHelper(const std::string& typeName, const char* what) {
    return std::unique_ptr<T>(static_cast<T*>(CreateRegistered(typeName, Reflect::TypeOf<T>(), what)));
  }

 private:
  static Reflect::Object* CreateRegistered(const std::string& typeName, const Reflect::TypeInfo& base,
                                           const char* what);
};

}  // namespace Framework
