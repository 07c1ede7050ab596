/*
 * Fills, empties and exposes the event that carries a successful request's reply bytes and user
 * data.
 */
#include "framework/webrequest/WebRequestSuccessEventArgs.h"

namespace Framework {

WebRequestSuccessEventArgs& WebRequestSuccessEventArgs::Fill(int serialId, std::string webRequestUri,
                                                             Reflect::Bytes webResponseBytes, std::any userData) {
  SerialId = serialId;
  WebRequestUri = std::move(webRequestUri);
  // Moved rather than copied, as a reply can be large: the component gives up its own buffer when
  // it fires this event.
  webResponseBytes_ = std::move(webResponseBytes);
  UserData = std::move(userData);
  return *this;
}

void WebRequestSuccessEventArgs::Clear() {
  SerialId = 0;
  WebRequestUri.clear();
  webResponseBytes_.clear();
  UserData.reset();
}

void WebRequestSuccessEventArgs::Bind(Reflect::ClassBuilder<WebRequestSuccessEventArgs>& b) {
  using Self = WebRequestSuccessEventArgs;
  // The reply bytes are private in the class, so scripts get them through the method, while the
  // other values are read-only fields.
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SerialId", &Self::SerialId)
      .ReadOnlyField("WebRequestUri", &Self::WebRequestUri)
      .ReadOnlyField("UserData", &Self::UserData)
      .Method("GetWebResponseBytes", &Self::GetWebResponseBytes);
}

}  // namespace Framework
