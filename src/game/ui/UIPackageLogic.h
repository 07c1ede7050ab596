#pragma once
// The form logic of forms that only hold shared packages (group "Package"):
// every step is the framework's own handling, nothing more.
#include "framework/ui/UIFormLogic.h"

namespace Game::Runtime {

class UIPackageLogic : public Framework::UIFormLogic {
  REFLECT_CLASS(UIPackageLogic, Framework::UIFormLogic)
 public:
  static void Bind(Reflect::ClassBuilder<UIPackageLogic>&) {}
};

}  // namespace Game::Runtime
