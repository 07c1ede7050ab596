/*
 * Exposes the request callbacks as reflected fields with a default constructor, so scripts can
 * create and fill a record.
 */
#include "game/entity/WebRequestEvent.h"

namespace Game::Runtime {

void WebRequestEvent::Bind(Reflect::ClassBuilder<WebRequestEvent>& b) {
  b.Constructor<>()
      .Field("OnStart", &WebRequestEvent::OnStart)
      .Field("OnSuccess", &WebRequestEvent::OnSuccess)
      .Field("OnFailure", &WebRequestEvent::OnFailure);
}

}  // namespace Game::Runtime
