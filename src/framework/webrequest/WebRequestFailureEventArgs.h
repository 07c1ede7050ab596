#pragma once
// A web request failed: no connection, a timeout, a stall, or a reply whose
// status is outside 2xx (the message names the status).
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class WebRequestFailureEventArgs : public GameEventArgs {
  REFLECT_CLASS(WebRequestFailureEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<WebRequestFailureEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string WebRequestUri;
  std::string ErrorMessage;
  std::any UserData;

  WebRequestFailureEventArgs& Fill(int serialId, std::string webRequestUri, std::string errorMessage,
                                   std::any userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<WebRequestFailureEventArgs>& b);
};

}  // namespace Framework
