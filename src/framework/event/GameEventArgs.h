#pragma once
// The arguments of one event. Each event class names its id in one line:
//   static int EventId() { return IdOf<LuaEventArgs>(); }
//   int Id() const override { return EventId(); }
// The id is computed once per class from the class's C++ identity, so ids
// differ per class, stay the same for the whole process and are no fixed
// numbers anyone could rely on across builds.
#include <typeinfo>

#include "framework/reference/IReference.h"

namespace Framework {

class GameEventArgs : public IReference {
  REFLECT_CLASS(GameEventArgs, IReference)

 public:
  virtual int Id() const = 0;

  template <class T>
  static int IdOf() {
    static const int id = AssignId(typeid(T));
    return id;
  }

  static void Bind(Reflect::ClassBuilder<GameEventArgs>& b);

 private:
  static int AssignId(const std::type_info& type);
};

}  // namespace Framework
