/*
 * Fills, empties and reflects the record of a failed show: Fill overwrites every field in one
 * call, so nothing from an earlier use survives, and Clear puts each field back to its default.
 */
#include "framework/entity/ShowEntityFailureEventArgs.h"

namespace Framework {

ShowEntityFailureEventArgs& ShowEntityFailureEventArgs::Fill(int entityId, const std::string& entityLogicType,
                                                             const std::string& entityAssetName,
                                                             const std::string& entityGroupName,
                                                             const std::string& errorMessage,
                                                             const std::any& userData) {
  EntityId = entityId;
  EntityLogicType = entityLogicType;
  EntityAssetName = entityAssetName;
  EntityGroupName = entityGroupName;
  ErrorMessage = errorMessage;
  UserData = userData;
  // Returning the record itself lets a caller chain Fill onto the expression that obtained it.
  return *this;
}

void ShowEntityFailureEventArgs::Clear() {
  EntityId = 0;
  EntityLogicType.clear();
  EntityAssetName.clear();
  EntityGroupName.clear();
  ErrorMessage.clear();
  // Destroys the held copy at once, so a record waiting for reuse does not keep the user data
  // alive.
  UserData.reset();
}

void ShowEntityFailureEventArgs::Bind(Reflect::ClassBuilder<ShowEntityFailureEventArgs>& b) {
  using Self = ShowEntityFailureEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("EntityId", &Self::EntityId)
      .ReadOnlyField("EntityLogicType", &Self::EntityLogicType)
      .ReadOnlyField("EntityAssetName", &Self::EntityAssetName)
      .ReadOnlyField("EntityGroupName", &Self::EntityGroupName)
      .ReadOnlyField("ErrorMessage", &Self::ErrorMessage)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
