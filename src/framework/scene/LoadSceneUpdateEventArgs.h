#pragma once
// A scene is loading: its asset name, the share of the load done (0 to 1) and
// the load's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class LoadSceneUpdateEventArgs : public GameEventArgs {
  REFLECT_CLASS(LoadSceneUpdateEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<LoadSceneUpdateEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string SceneAssetName;
  float Progress = 0;
  std::any UserData;

  LoadSceneUpdateEventArgs& Fill(const std::string& sceneAssetName, float progress, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<LoadSceneUpdateEventArgs>& b);
};

}  // namespace Framework
