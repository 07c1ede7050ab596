#pragma once
// Raised by a script-driven form when it closes, for the scripts: its serial
// id, group, object name and open user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Game::Runtime {

class CloseUIFormEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(CloseUIFormEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<CloseUIFormEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string GroupName;
  std::string UIAssetName;
  std::any UserData;

  CloseUIFormEventArgs& Fill(const std::string& uiAssetName, int serialId, const std::string& groupname,
                             std::any userData);
  // The serial id and group are left as they are, to be overwritten by the next Fill.
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<CloseUIFormEventArgs>& b);
};

}  // namespace Game::Runtime
