/*
 * Holds what scripts are told when a form starts to open; Fill sets all three fields and Clear
 * puts them back to their initial state.
 */
#include "game/ui/OpenUIFormStartEventArgs.h"

#include "framework/reference/ReferencePool.h"

namespace Game::Runtime {

OpenUIFormStartEventArgs& OpenUIFormStartEventArgs::Fill(int serialId, const std::string& uiAssetName, std::any userData) {
  SerialId = serialId;
  UIAssetName = uiAssetName;
  UserData = std::move(userData);
  return *this;
}

void OpenUIFormStartEventArgs::Clear() {
  // Back to the initial -1, so a cleared object does not show the id of an earlier form.
  SerialId = -1;
  UIAssetName.clear();
  UserData.reset();
}

void OpenUIFormStartEventArgs::Bind(Reflect::ClassBuilder<OpenUIFormStartEventArgs>& b) {
  using Self = OpenUIFormStartEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .Field("SerialId", &Self::SerialId)
      .Field("UIAssetName", &Self::UIAssetName)
      .Field("UserData", &Self::UserData);
}

}  // namespace Game::Runtime
