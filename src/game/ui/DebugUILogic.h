#pragma once
// A native debug panel: its "Main" window is made hidden and stays hidden
// until a script shows it through MainWin.
#include "game/ui/UINativeLogic.h"

namespace Game::Runtime {

class DebugUILogic : public UINativeLogic {
  REFLECT_CLASS(DebugUILogic, UINativeLogic)
 public:
  static void Bind(Reflect::ClassBuilder<DebugUILogic>&) {}

 protected:
  void Start() override {}
};

}  // namespace Game::Runtime
