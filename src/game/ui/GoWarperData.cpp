/*
 * Pairs a graph placeholder with user data, and finds such a pair again inside the untyped user
 * data of a show.
 */
#include "game/ui/GoWarperData.h"

#include "reflect/Variant.h"
#include "uikit/GGraph.h"

namespace Game::Runtime {

GoWarperData::GoWarperData(UIKit::GGraph* ui, std::any userData) : ui(ui), userData(std::move(userData)) {}

// Accepts a direct Ref or a Variant holding an object; an object of another class fails the
// dynamic_cast and gives a null Ref.
Reflect::Ref<GoWarperData> GoWarperData::From(const std::any& userData) {
  if (const auto* ref = std::any_cast<Reflect::Ref<GoWarperData>>(&userData)) return *ref;
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData))
    if (variant->Kind() == Reflect::VariantKind::Object)
      return Reflect::Ref<GoWarperData>(dynamic_cast<GoWarperData*>(variant->AsObject()));
  return {};
}

void GoWarperData::Bind(Reflect::ClassBuilder<GoWarperData>& b) {
  using Self = GoWarperData;
  b.Field("ui", &Self::ui)
      .Field("userData", &Self::userData)
      .Constructor<UIKit::GGraph*, std::any>({"ui", "userData"});
}

}  // namespace Game::Runtime
