#pragma once
// Relays the framework's web-request events to the WebRequestEvent each request
// carries as its user data: start to OnStart, success to OnSuccess with the
// reply's bytes, failure to OnFailure with the error message. Requests with
// other user data are left alone. It subscribes on its first frame and never
// unsubscribes; requests that complete before that get no callbacks.
#include "engine/core/MonoBehaviour.h"

namespace Framework {
class GameEventArgs;
}

namespace Game::Runtime {

class WebRequestEventRegister : public Engine::MonoBehaviour {
  REFLECT_CLASS(WebRequestEventRegister, Engine::MonoBehaviour)
 public:
  static void Bind(Reflect::ClassBuilder<WebRequestEventRegister>& b);

 protected:
  void Start() override;

 private:
  void OnWebRequestStart(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnWebRequestSuccess(Reflect::Object* sender, Framework::GameEventArgs& e);
  void OnWebRequestFailure(Reflect::Object* sender, Framework::GameEventArgs& e);
};

}  // namespace Game::Runtime
