/*
 * Carries the progress of a scene load under way as an event that is read-only to scripts.
 */
#include "framework/scene/LoadSceneUpdateEventArgs.h"

namespace Framework {

LoadSceneUpdateEventArgs& LoadSceneUpdateEventArgs::Fill(const std::string& sceneAssetName, float progress, const std::any& userData) {
  SceneAssetName = sceneAssetName;
  Progress = progress;
  UserData = userData;
  return *this;
}

// Restores the state of a new event, so no progress or user data from one load shows up in
// another.
void LoadSceneUpdateEventArgs::Clear() {
  SceneAssetName.clear();
  Progress = 0;
  UserData.reset();
}

void LoadSceneUpdateEventArgs::Bind(Reflect::ClassBuilder<LoadSceneUpdateEventArgs>& b) {
  using Self = LoadSceneUpdateEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SceneAssetName", &Self::SceneAssetName)
      .ReadOnlyField("Progress", &Self::Progress)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
