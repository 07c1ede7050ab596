/*
 * Carries the outcome of a finished scene load, with the time it took, as an event that is
 * read-only to scripts.
 */
#include "framework/scene/LoadSceneSuccessEventArgs.h"

namespace Framework {

LoadSceneSuccessEventArgs& LoadSceneSuccessEventArgs::Fill(const std::string& sceneAssetName, float duration, const std::any& userData) {
  SceneAssetName = sceneAssetName;
  Duration = duration;
  UserData = userData;
  return *this;
}

// Puts the fields back to their initial values; the reset of UserData also lets go of the caller's
// object.
void LoadSceneSuccessEventArgs::Clear() {
  SceneAssetName.clear();
  Duration = 0;
  UserData.reset();
}

void LoadSceneSuccessEventArgs::Bind(Reflect::ClassBuilder<LoadSceneSuccessEventArgs>& b) {
  using Self = LoadSceneSuccessEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SceneAssetName", &Self::SceneAssetName)
      .ReadOnlyField("Duration", &Self::Duration)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
