/*
 * Connects the framework's event component to two callbacks supplied by the owner. Subscribe and
 * Unsubscribe test each of the two events separately before changing it, which makes both
 * repeatable: a second Subscribe adds nothing, and an Unsubscribe without a subscription does
 * nothing. No filtering by entity id happens here.
 */
#include "game/battle/EntityShowListener.h"

#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "game/core/ClientApp.h"

namespace Game::Runtime {

void EntityShowListener::Subscribe() {
  Framework::EventComponent* events = ClientApp::Event();
  if (events == nullptr) return;
  // No handler is stored: one built later from the same object and method has to match this one
  // for Check and Unsubscribe to find it.
  const auto success = Framework::EventHandler::Of(this, &EntityShowListener::OnSuccess);
  const auto failure = Framework::EventHandler::Of(this, &EntityShowListener::OnFailure);
  if (!events->Check(Framework::ShowEntitySuccessEventArgs::EventId(), success))
    events->Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(), success);
  if (!events->Check(Framework::ShowEntityFailureEventArgs::EventId(), failure))
    events->Subscribe(Framework::ShowEntityFailureEventArgs::EventId(), failure);
}

void EntityShowListener::Unsubscribe() {
  Framework::EventComponent* events = ClientApp::Event();
  // The destructor comes through here too, so a missing event component has to be tolerated.
  if (events == nullptr) return;
  const auto success = Framework::EventHandler::Of(this, &EntityShowListener::OnSuccess);
  const auto failure = Framework::EventHandler::Of(this, &EntityShowListener::OnFailure);
  if (events->Check(Framework::ShowEntitySuccessEventArgs::EventId(), success))
    events->Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(), success);
  if (events->Check(Framework::ShowEntityFailureEventArgs::EventId(), failure))
    events->Unsubscribe(Framework::ShowEntityFailureEventArgs::EventId(), failure);
}

void EntityShowListener::OnSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  Framework::Entity* entity = static_cast<Framework::ShowEntitySuccessEventArgs&>(e).GetEntity();
  // A success event without an entity is dropped, because the callback takes a reference.
  if (entity != nullptr) success_(*entity);
}

void EntityShowListener::OnFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  failure_(static_cast<Framework::ShowEntityFailureEventArgs&>(e));
}

}  // namespace Game::Runtime
