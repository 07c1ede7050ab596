/*
 * Fills, clears and exposes to reflection the data of the event for a closed UI form; the group is
 * held through a handle, not owned.
 */
#include "framework/ui/CloseUIFormCompleteEventArgs.h"

#include "framework/ui/UIGroup.h"

namespace Framework {

UIGroup* CloseUIFormCompleteEventArgs::GetUIGroup() const { return uiGroup_.Get(); }

// Overwrites all four values and returns the object itself, so the call can be chained.
CloseUIFormCompleteEventArgs& CloseUIFormCompleteEventArgs::Fill(int serialId, const std::string& uiFormAssetName,
                                                                 UIGroup* uiGroup, const std::any& userData) {
  SerialId = serialId;
  UIFormAssetName = uiFormAssetName;
  uiGroup_ = uiGroup;
  UserData = userData;
  return *this;
}

// Also releases the user data and the group handle, so a reused object carries nothing over;
// GetUIGroup then gives null.
void CloseUIFormCompleteEventArgs::Clear() {
  SerialId = 0;
  UIFormAssetName.clear();
  uiGroup_ = nullptr;
  UserData.reset();
}

void CloseUIFormCompleteEventArgs::Bind(Reflect::ClassBuilder<CloseUIFormCompleteEventArgs>& b) {
  using Self = CloseUIFormCompleteEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SerialId", &Self::SerialId)
      .ReadOnlyField("UIFormAssetName", &Self::UIFormAssetName)
      .Property("UIGroup", &Self::GetUIGroup)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
