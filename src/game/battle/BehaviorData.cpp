/*
 * Reads the external behavior out of a loosely typed field and registers the record's fields and
 * constructors for scripts.
 */
#include "game/battle/BehaviorData.h"

#include "behavior/tree/ExternalBehavior.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

Behavior::ExternalBehavior* BehaviorData::ExternalBehavior() const {
  // The pointer form of any_cast gives null for an empty any or another type instead of throwing,
  // so both end as no asset.
  const auto* held = std::any_cast<Reflect::Variant>(&Behavior);
  if (held == nullptr || held->Kind() != Reflect::VariantKind::Object) return nullptr;
  return dynamic_cast<Behavior::ExternalBehavior*>(held->AsObject());
}

void BehaviorData::Bind(Reflect::ClassBuilder<BehaviorData>& b) {
  b.Field("Behavior", &BehaviorData::Behavior)
      .Field("BehaviorName", &BehaviorData::BehaviorName)
      .Field("Group", &BehaviorData::Group)
      .Constructor<>()
      .Constructor<std::any, std::string>({"Behavior", "BehaviorName"})
      .Constructor<std::any, std::string, int>({"Behavior", "BehaviorName", "Group"});
}

}  // namespace Game::Runtime
