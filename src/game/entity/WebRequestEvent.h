#pragma once
// The callbacks of one web request, given as its user data; WebRequestEventRegister
// calls them. Scripts make one with Game.Runtime.WebRequestEvent() and set any
// of the three; a callback left unset is skipped.
#include <functional>
#include <string>

#include "reflect/Bytes.h"
#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class WebRequestEvent : public Reflect::RefCounted {
  REFLECT_CLASS(WebRequestEvent, Reflect::RefCounted)
 public:
  std::function<void(int serialId)> OnStart;
  std::function<void(int serialId, const Reflect::Bytes& responseBytes)> OnSuccess;
  std::function<void(int serialId, const std::string& errorMessage)> OnFailure;

  static void Bind(Reflect::ClassBuilder<WebRequestEvent>& b);
};

}  // namespace Game::Runtime
