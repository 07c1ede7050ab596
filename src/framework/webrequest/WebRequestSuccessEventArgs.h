#pragma once
// A web request got a reply with a 2xx status; the reply's bytes come with it.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"
#include "reflect/Bytes.h"

namespace Framework {

class WebRequestSuccessEventArgs : public GameEventArgs {
  REFLECT_CLASS(WebRequestSuccessEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<WebRequestSuccessEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string WebRequestUri;
  std::any UserData;

  const Reflect::Bytes& GetWebResponseBytes() const { return webResponseBytes_; }

  WebRequestSuccessEventArgs& Fill(int serialId, std::string webRequestUri, Reflect::Bytes webResponseBytes,
                                   std::any userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<WebRequestSuccessEventArgs>& b);

 private:
  Reflect::Bytes webResponseBytes_;
};

}  // namespace Framework
