#include "game/ui/CloseUIFormEventArgs.h"

namespace Game::Runtime {

CloseUIFormEventArgs& CloseUIFormEventArgs::Fill(std::string uiAssetName, int serialId, std::string groupname,
                                                 std::any userData) {
  UIAssetName = std::move(uiAssetName);
  SerialId = serialId;
  GroupName = std::move(groupname);
  UserData = std::move(userData);
  return *this;
}

void CloseUIFormEventArgs::Clear() {
  UIAssetName.clear();
  UserData.reset();
}

void CloseUIFormEventArgs::Bind(Reflect::ClassBuilder<CloseUIFormEventArgs>& b) {
  using Self = CloseUIFormEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .Field("SerialId", &Self::SerialId)
      .Field("GroupName", &Self::GroupName)
      .Field("UIAssetName", &Self::UIAssetName)
      .Field("UserData", &Self::UserData);
}

}  // namespace Game::Runtime
