#pragma once
// What every state of every FSM shares: it is a registered class, so states can
// be created and looked up by their registered type, and it has a name.
#include <string>
#include <typeinfo>

#include "reflect/Object.h"
#include "reflect/Registry.h"

namespace Framework {

class FsmStateBase : public Reflect::Object {
  REFLECT_CLASS(FsmStateBase, Reflect::Object)

 public:
  // The C++ class name with "." between namespaces, as types are registered:
  // "Game.Runtime.ProcedureLaunch".
  std::string StateName() const { return NameOf(typeid(*this)); }
  static std::string NameOf(const std::type_info& type);

  static void Bind(Reflect::ClassBuilder<FsmStateBase>& b);
};

}  // namespace Framework
