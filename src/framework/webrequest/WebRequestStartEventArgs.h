#pragma once
// A web request has been handed to the network: fired by the web-request
// component in the frame the request starts, never inside AddWebRequest.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class WebRequestStartEventArgs : public GameEventArgs {
  REFLECT_CLASS(WebRequestStartEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<WebRequestStartEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string WebRequestUri;
  std::any UserData;

  WebRequestStartEventArgs& Fill(int serialId, std::string webRequestUri, std::any userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<WebRequestStartEventArgs>& b);
};

}  // namespace Framework
