/*
 * Keeps callbacks behind shared pointers, so that a running call can hold on to them while a
 * listener changes the list.
 */
#include "uikit/EventListener.h"

#include "reflect/Callable.h"
#include "uikit/GObject.h"

namespace UIKit {

void EventListener::Set(Callback callback) {
  callbacks_.clear();
  Add(std::move(callback));
}

void EventListener::Add(Callback callback) {
  // An empty function is dropped, so Set with one just clears the list and Call never meets one.
  if (callback) callbacks_.push_back(std::make_shared<Callback>(std::move(callback)));
}

void EventListener::Call(EventContext& context) const {
  if (callbacks_.empty()) return;
  if (callbacks_.size() == 1) {
    std::shared_ptr<Callback> only = callbacks_.front();  // survives a Set from inside
    (*only)(context);
    return;
  }
  // A listener removed by an earlier one is still called this time.
  std::vector<std::shared_ptr<Callback>> copy = callbacks_;
  for (const auto& c : copy) (*c)(context);
}

EventListener::Callback EventListener::FromScript(std::shared_ptr<Reflect::Callable> function) {
  if (!function) return {};
  return [function](EventContext& context) {
    const Reflect::Variant args[] = {Reflect::Variant::FromObject(context.sender), context.data};
    function->Call(args);
  };
}

}  // namespace UIKit
