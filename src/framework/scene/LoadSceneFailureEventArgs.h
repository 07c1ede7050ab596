#pragma once
// A scene did not load: its asset name, why, and the load's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class LoadSceneFailureEventArgs : public GameEventArgs {
  REFLECT_CLASS(LoadSceneFailureEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<LoadSceneFailureEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string SceneAssetName;
  std::string ErrorMessage;
  std::any UserData;

  LoadSceneFailureEventArgs& Fill(const std::string& sceneAssetName, const std::string& errorMessage, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<LoadSceneFailureEventArgs>& b);
};

}  // namespace Framework
