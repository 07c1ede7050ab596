/*
 * Fills, empties and binds the payload of a form-closing event; Fill sets all four fields, so a
 * reused object carries nothing over from the last event.
 */
#include "game/ui/CloseUIFormEventArgs.h"

namespace Game::Runtime {

CloseUIFormEventArgs& CloseUIFormEventArgs::Fill(const std::string& uiAssetName, int serialId,
                                                 const std::string& groupname, std::any userData) {
  UIAssetName = uiAssetName;
  SerialId = serialId;
  GroupName = groupname;
  UserData = std::move(userData);
  return *this;
}

// Resetting the user data lets go of whatever it holds now instead of at the next Fill.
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
