#pragma once
// Raised by a form's window service when it hands out a window, for the
// scripts: the form (serial id, group, object name), the window's name and
// object, and the form's open user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace UIKit {
class GObject;
}

namespace Game::Runtime {

class GetOrCreateWindowEventArgs : public Framework::GameEventArgs {
  REFLECT_CLASS(GetOrCreateWindowEventArgs, Framework::GameEventArgs)
 public:
  static int EventId() { return IdOf<GetOrCreateWindowEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string GroupName;
  std::string UIAssetName;
  std::string WindowName;
  Reflect::Handle<UIKit::GObject> Window;
  std::any UserData;

  GetOrCreateWindowEventArgs& Fill(std::string uiAssetName, std::string windowName, UIKit::GObject* window,
                                   int serialId, std::string groupname, std::any userData);
  // The serial id, group and window name are left for the next Fill.
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<GetOrCreateWindowEventArgs>& b);
};

}  // namespace Game::Runtime
