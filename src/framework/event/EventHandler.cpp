/*
 * Builds, calls and compares the handlers that the event pool stores. The kind set by Of decides
 * which of the other fields are meaningful, and both the call and the comparison switch on it. A
 * null function or callable leaves the kind at None, which the pool refuses to subscribe.
 */
#include "framework/event/EventHandler.h"

#include "framework/event/GameEventArgs.h"
#include "reflect/Variant.h"

namespace Framework {

EventHandler EventHandler::Of(Function function) {
  EventHandler h;
  if (function == nullptr) return h;
  h.kind_ = Kind::Function;
  h.function_ = function;
  return h;
}

EventHandler EventHandler::Of(std::shared_ptr<Reflect::Callable> callable) {
  EventHandler h;
  if (!callable) return h;
  h.kind_ = Kind::Callable;
  h.callable_ = std::move(callable);
  return h;
}

bool EventHandler::IsAlive() const {
  if (kind_ == Kind::None) return false;
  // Slot 0 means no guard was set: free functions, callables and targets that are not reflected
  // objects count as alive until unsubscribed.
  return guard_.Slot() == 0 || !guard_.IsNull();
}

void EventHandler::operator()(Reflect::Object* sender, GameEventArgs& e) const {
  switch (kind_) {
    case Kind::None: return;
    case Kind::Member: invoke_(*this, sender, e); return;
    case Kind::Function: function_(sender, e); return;
    case Kind::Callable: {
      const Reflect::Variant args[] = {Reflect::Variant::FromObject(sender), Reflect::Variant::FromObject(&e)};
      callable_->Call(args);
      return;
    }
  }
}

bool EventHandler::operator==(const EventHandler& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::None: return true;
    case Kind::Member:
      // The method types must match before the raw bytes are compared. Unused bytes of method_
      // stay zero, so they compare equal.
      return target_ == other.target_ && guard_ == other.guard_ && *methodType_ == *other.methodType_ &&
             std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    case Kind::Function: return function_ == other.function_;
    case Kind::Callable: return callable_ == other.callable_ || callable_->SameAs(*other.callable_);
  }
  return false;
}

}  // namespace Framework
