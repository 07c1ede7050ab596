/*
 * Fills, clears and binds the data of the event that reports a hidden entity.
 */
#include "framework/entity/HideEntityCompleteEventArgs.h"

#include "framework/entity/EntityGroup.h"

namespace Framework {

EntityGroup* HideEntityCompleteEventArgs::GetEntityGroup() const { return entityGroup_.Get(); }

// Sets every data field, so nothing of an earlier use remains, and returns the object itself so
// that the call can be chained.
HideEntityCompleteEventArgs& HideEntityCompleteEventArgs::Fill(int entityId, const std::string& entityAssetName,
                                                               EntityGroup* entityGroup, const std::any& userData) {
  EntityId = entityId;
  EntityAssetName = entityAssetName;
  entityGroup_ = entityGroup;
  UserData = userData;
  return *this;
}

// Resetting UserData also destroys the value held in it, so this object no longer keeps the
// caller's data alive.
void HideEntityCompleteEventArgs::Clear() {
  EntityId = 0;
  EntityAssetName.clear();
  entityGroup_ = nullptr;
  UserData.reset();
}

void HideEntityCompleteEventArgs::Bind(Reflect::ClassBuilder<HideEntityCompleteEventArgs>& b) {
  using Self = HideEntityCompleteEventArgs;
  // The data is bound for reading only, so scripts cannot replace the fields for other listeners.
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("EntityId", &Self::EntityId)
      .ReadOnlyField("EntityAssetName", &Self::EntityAssetName)
      .Property("EntityGroup", &Self::GetEntityGroup)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
