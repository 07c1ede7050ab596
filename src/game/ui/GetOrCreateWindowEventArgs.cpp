/*
 * Carries a window handed out by a form to script listeners. Fill overwrites every field, and
 * Clear drops those that refer to other objects, along with the asset name.
 */
#include "game/ui/GetOrCreateWindowEventArgs.h"

#include "uikit/GObject.h"

namespace Game::Runtime {

// The strings and the user data are taken by value and moved into the fields, so a caller passing
// temporaries pays for no extra copy.
GetOrCreateWindowEventArgs& GetOrCreateWindowEventArgs::Fill(std::string uiAssetName, std::string windowName,
                                                             UIKit::GObject* window, int serialId,
                                                             std::string groupname, std::any userData) {
  UIAssetName = std::move(uiAssetName);
  WindowName = std::move(windowName);
  Window = window;
  SerialId = serialId;
  GroupName = std::move(groupname);
  UserData = std::move(userData);
  return *this;
}

// The window and the user data go first of all because a waiting, unused event should not keep
// referring to them.
void GetOrCreateWindowEventArgs::Clear() {
  Window = nullptr;
  UserData.reset();
  UIAssetName.clear();
}

void GetOrCreateWindowEventArgs::Bind(Reflect::ClassBuilder<GetOrCreateWindowEventArgs>& b) {
  using Self = GetOrCreateWindowEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .Field("SerialId", &Self::SerialId)
      .Field("GroupName", &Self::GroupName)
      .Field("UIAssetName", &Self::UIAssetName)
      .Field("WindowName", &Self::WindowName)
      .Field("Window", &Self::Window)
      .Field("UserData", &Self::UserData);
}

}  // namespace Game::Runtime
