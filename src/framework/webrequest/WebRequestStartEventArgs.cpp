/*
 * Fills, empties and exposes the event that announces a started request by its id, address and
 * user data.
 */
#include "framework/webrequest/WebRequestStartEventArgs.h"

namespace Framework {

WebRequestStartEventArgs& WebRequestStartEventArgs::Fill(int serialId, std::string webRequestUri, std::any userData) {
  SerialId = serialId;
  WebRequestUri = std::move(webRequestUri);
  UserData = std::move(userData);
  return *this;
}

// Empties each field that Fill sets. A field added to the event needs a line here too, or a reused
// object would carry its old value.
void WebRequestStartEventArgs::Clear() {
  SerialId = 0;
  WebRequestUri.clear();
  UserData.reset();
}

void WebRequestStartEventArgs::Bind(Reflect::ClassBuilder<WebRequestStartEventArgs>& b) {
  using Self = WebRequestStartEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SerialId", &Self::SerialId)
      .ReadOnlyField("WebRequestUri", &Self::WebRequestUri)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
