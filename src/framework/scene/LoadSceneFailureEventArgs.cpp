/*
 * Carries the outcome of a failed scene load as an event whose fields scripts can read but not
 * set.
 */
#include "framework/scene/LoadSceneFailureEventArgs.h"

namespace Framework {

// Returns the event itself so that calls can be chained.
LoadSceneFailureEventArgs& LoadSceneFailureEventArgs::Fill(const std::string& sceneAssetName, const std::string& errorMessage, const std::any& userData) {
  SceneAssetName = sceneAssetName;
  ErrorMessage = errorMessage;
  UserData = userData;
  return *this;
}

// Resetting UserData also releases what it held, so a cleared event keeps no caller's object
// alive.
void LoadSceneFailureEventArgs::Clear() {
  SceneAssetName.clear();
  ErrorMessage.clear();
  UserData.reset();
}

void LoadSceneFailureEventArgs::Bind(Reflect::ClassBuilder<LoadSceneFailureEventArgs>& b) {
  using Self = LoadSceneFailureEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SceneAssetName", &Self::SceneAssetName)
      .ReadOnlyField("ErrorMessage", &Self::ErrorMessage)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
