/*
 * Turns an event into a one-time Success: OnStart registers handlers, Received sets a flag and
 * stores the arguments, and the next OnUpdate consumes the flag.
 */
#include "behavior/actions/HasReceivedEvent.h"

#include "behavior/tree/BehaviorTree.h"

namespace Behavior {

HasReceivedEvent::HasReceivedEvent() {
  Port("eventName", eventName);
  Port("storedValue1", storedValue1);
  Port("storedValue2", storedValue2);
  Port("storedValue3", storedValue3);
}

void HasReceivedEvent::OnStart() {
  // A nonzero first id means the handlers are in place, so a restarted task does not register them
  // twice.
  if (handlers_[0] != 0) return;
  // One handler for each argument count from 0 to 3, matching the three stores that Received can
  // fill.
  for (int count = 0; count < 4; ++count)
    handlers_[count] = Owner()->RegisterEvent(eventName->Value, count,
                                              [this](std::span<const Reflect::Variant> a) { Received(a); });
}

TaskStatus HasReceivedEvent::OnUpdate() {
  if (!received_) return TaskStatus::Failure;
  // Several events between two updates therefore yield a single Success.
  received_ = false;
  return TaskStatus::Success;
}

void HasReceivedEvent::Received(std::span<const Reflect::Variant> arguments) {
  received_ = true;
  SharedVariable* stores[] = {storedValue1.Get(), storedValue2.Get(), storedValue3.Get()};
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (stores[i] != nullptr) stores[i]->SetValue(arguments[i]);
}

void HasReceivedEvent::Unregister() {
  if (handlers_[0] == 0 || Owner() == nullptr) return;
  for (int& id : handlers_) Owner()->UnregisterEvent(id);
  handlers_.fill(0);
  received_ = false;
}

}  // namespace Behavior
