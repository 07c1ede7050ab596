/*
 * Subscribes to the start, success and failure events of web requests and passes each one to the
 * callback record found in the request's user data. Every handler takes the same path: cast the
 * arguments, extract the record with relayOf, then call the matching callback if it is set. No
 * state is kept between events, so the user data alone decides who is told.
 */
#include "game/entity/WebRequestEventRegister.h"

#include <any>

#include "engine/log/Debug.h"
#include "framework/event/EventComponent.h"
#include "framework/core/GameEntry.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestStartEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"
#include "game/entity/WebRequestEvent.h"
#include "reflect/Variant.h"

namespace Game::Runtime {
namespace {

// C++ callers hand the record over as a Ref; scripts' user data arrives as a variant.
WebRequestEvent* relayOf(const std::any& userData) {
  // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match is
  // exact, so a Ref to a subclass would not be recognised here.
  if (const auto* ref = std::any_cast<Reflect::Ref<WebRequestEvent>>(&userData)) return ref->Get();
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object) return dynamic_cast<WebRequestEvent*>(variant->AsObject());
  // Reached for empty or foreign user data; the handlers take null as a request to ignore.
  return nullptr;
}

}  // namespace

void WebRequestEventRegister::Start() {
  auto* events = Framework::GameEntry::GetComponent<Framework::EventComponent>();
  // Without the component nothing is subscribed, and Start does not try again.
  if (events == nullptr) {
    Engine::Debug::LogError("WebRequestEventRegister: there is no event component to subscribe to.");
    return;
  }
  using Framework::EventHandler;
  events->Subscribe(Framework::WebRequestStartEventArgs::EventId(),
                    EventHandler::Of(this, &WebRequestEventRegister::OnWebRequestStart));
  events->Subscribe(Framework::WebRequestSuccessEventArgs::EventId(),
                    EventHandler::Of(this, &WebRequestEventRegister::OnWebRequestSuccess));
  events->Subscribe(Framework::WebRequestFailureEventArgs::EventId(),
                    EventHandler::Of(this, &WebRequestEventRegister::OnWebRequestFailure));
}

void WebRequestEventRegister::OnWebRequestStart(Reflect::Object*, Framework::GameEventArgs& e) {
  // The cast is unchecked and relies on Start pairing this handler with the start event's id; the
  // other two handlers depend on their ids in the same way.
  auto& args = static_cast<Framework::WebRequestStartEventArgs&>(e);
  WebRequestEvent* relay = relayOf(args.UserData);
  if (relay != nullptr && relay->OnStart) relay->OnStart(args.SerialId);
}

void WebRequestEventRegister::OnWebRequestSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::WebRequestSuccessEventArgs&>(e);
  WebRequestEvent* relay = relayOf(args.UserData);
  if (relay != nullptr && relay->OnSuccess) relay->OnSuccess(args.SerialId, args.GetWebResponseBytes());
}

void WebRequestEventRegister::OnWebRequestFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::WebRequestFailureEventArgs&>(e);
  WebRequestEvent* relay = relayOf(args.UserData);
  if (relay != nullptr && relay->OnFailure) relay->OnFailure(args.SerialId, args.ErrorMessage);
}

void WebRequestEventRegister::Bind(Reflect::ClassBuilder<WebRequestEventRegister>&) {}

}  // namespace Game::Runtime
