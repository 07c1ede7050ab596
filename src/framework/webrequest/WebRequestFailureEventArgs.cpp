/*
 * Fills, empties and exposes the event that carries a failed request's error text and user data to
 * its listeners.
 */
#include "framework/webrequest/WebRequestFailureEventArgs.h"

namespace Framework {

// Takes the texts and user data by value and moves them in, overwriting all four fields, so
// nothing from an earlier use of the object remains.
WebRequestFailureEventArgs& WebRequestFailureEventArgs::Fill(int serialId, std::string webRequestUri,
                                                             std::string errorMessage, std::any userData) {
  SerialId = serialId;
  WebRequestUri = std::move(webRequestUri);
  ErrorMessage = std::move(errorMessage);
  UserData = std::move(userData);
  return *this;
}

// Returns the object to its initial state for reuse; resetting the user data also drops whatever
// it kept alive.
void WebRequestFailureEventArgs::Clear() {
  SerialId = 0;
  WebRequestUri.clear();
  ErrorMessage.clear();
  UserData.reset();
}

void WebRequestFailureEventArgs::Bind(Reflect::ClassBuilder<WebRequestFailureEventArgs>& b) {
  using Self = WebRequestFailureEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SerialId", &Self::SerialId)
      .ReadOnlyField("WebRequestUri", &Self::WebRequestUri)
      .ReadOnlyField("ErrorMessage", &Self::ErrorMessage)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
