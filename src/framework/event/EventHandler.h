#pragma once
// One subscriber of an event: a member function of an object, a free function,
// or a callable (a script function). Handlers compare equal when they name the
// same function on the same target, so the handler that subscribed is the one
// that unsubscribes: EventHandler::Of(this, &Self::OnX) twice gives equal
// handlers; two callables are equal when they call the same function (one
// script function handed over twice is one handler).
//
// A handler on a registered object holds it weakly: once the object is
// destroyed the handler is dead and the event component drops it instead of
// calling into freed memory.
#include <concepts>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "reflect/Callable.h"
#include "reflect/Handle.h"

namespace Framework {

class GameEventArgs;

class EventHandler {
 public:
  using Function = void (*)(Reflect::Object* sender, GameEventArgs& e);

  EventHandler() = default;

  template <class C>
  static EventHandler Of(C* target, void (C::*method)(Reflect::Object* sender, GameEventArgs& e)) {
    using Method = decltype(method);
    static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
    EventHandler h;
    if (target == nullptr || method == nullptr) return h;
    h.kind_ = Kind::Member;
    h.target_ = target;
    if constexpr (std::derived_from<C, Reflect::Object>) h.guard_ = Reflect::Handle<Reflect::Object>(target);
    h.methodType_ = &typeid(Method);
    std::memcpy(h.method_, &method, sizeof(Method));
    h.invoke_ = [](const EventHandler& self, Reflect::Object* sender, GameEventArgs& e) {
      Method m;
      std::memcpy(&m, self.method_, sizeof(Method));
      (static_cast<C*>(self.target_)->*m)(sender, e);
    };
    return h;
  }
  static EventHandler Of(Function function);
  static EventHandler Of(std::shared_ptr<Reflect::Callable> callable);

  // False for a default handler or one made from a null target or function.
  explicit operator bool() const { return kind_ != Kind::None; }
  // False once the target object of a member handler has been destroyed.
  bool IsAlive() const;

  // A callable gets (sender, args) as variants, so the args type must be registered.
  void operator()(Reflect::Object* sender, GameEventArgs& e) const;
  bool operator==(const EventHandler& other) const;

 private:
  enum class Kind { None, Member, Function, Callable };

  Kind kind_ = Kind::None;
  void* target_ = nullptr;
  Reflect::Handle<Reflect::Object> guard_;
  const std::type_info* methodType_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  void (*invoke_)(const EventHandler&, Reflect::Object*, GameEventArgs&) = nullptr;
  Function function_ = nullptr;
  std::shared_ptr<Reflect::Callable> callable_;
};

}  // namespace Framework
