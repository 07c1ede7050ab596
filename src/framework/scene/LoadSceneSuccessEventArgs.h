#pragma once
// A scene was loaded: its asset name, the seconds since the load was asked for
// and the load's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class LoadSceneSuccessEventArgs : public GameEventArgs {
  REFLECT_CLASS(LoadSceneSuccessEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<LoadSceneSuccessEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string SceneAssetName;
  float Duration = 0;
  std::any UserData;

  LoadSceneSuccessEventArgs& Fill(const std::string& sceneAssetName, float duration, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<LoadSceneSuccessEventArgs>& b);
};

}  // namespace Framework
