#include "game/ui/GoWarperData.h"

#include "uikit/GGraph.h"

namespace Game::Runtime {

GoWarperData::GoWarperData(UIKit::GGraph* ui, std::any userData) : ui(ui), userData(std::move(userData)) {}

void GoWarperData::Bind(Reflect::ClassBuilder<GoWarperData>& b) {
  using Self = GoWarperData;
  b.Field("ui", &Self::ui).Field("userData", &Self::userData);
}

}  // namespace Game::Runtime
