#pragma once
// The listeners of one event of one object. Set replaces every listener (a
// click handler given twice is called once); Add appends. A listener may
// change the list or dispose the object while it is called: the call works on
// a copy, so listeners added meanwhile wait for the next event.
#include <functional>
#include <memory>
#include <vector>

#include "uikit/EventContext.h"

namespace Reflect {
class Callable;
}

namespace UIKit {

class EventListener {
 public:
  using Callback = std::function<void(EventContext&)>;

  void Set(Callback callback);
  void Add(Callback callback);
  void Clear() { callbacks_.clear(); }
  bool isEmpty() const { return callbacks_.empty(); }

  void Call(EventContext& context) const;

  // A script's function, called with the sender and the event's data.
  static Callback FromScript(std::shared_ptr<Reflect::Callable> function);

 private:
  std::vector<std::shared_ptr<Callback>> callbacks_;
};

}  // namespace UIKit
