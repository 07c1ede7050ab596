#pragma once
// Raised by UIExtension.OpenUI for the scripts: the new form's serial id, its
// full asset path and the open user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class OpenUIFormStartEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(OpenUIFormStartEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<OpenUIFormStartEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = -1;
  std::string UIAssetName;
  std::any UserData;

  OpenUIFormStartEventArgs& Fill(int serialId, const std::string& uiAssetName, std::any userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<OpenUIFormStartEventArgs>& b);
};

}  // namespace Game::Runtime
