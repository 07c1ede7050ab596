/*
 * Carries the result of a successful show, holding the entity through a handle rather than a raw
 * pointer, so a listener reads it with GetEntity.
 */
#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "framework/entity/Entity.h"

namespace Framework {

// Null after Clear, and also once the entity has been destroyed, so callers must check the result.
Entity* ShowEntitySuccessEventArgs::GetEntity() const { return entity_.Get(); }

ShowEntitySuccessEventArgs& ShowEntitySuccessEventArgs::Fill(Entity* entity, float duration,
                                                             const std::any& userData) {
  entity_ = entity;
  Duration = duration;
  UserData = userData;
  return *this;
}

void ShowEntitySuccessEventArgs::Clear() {
  entity_ = nullptr;
  Duration = 0;
  UserData.reset();
}

void ShowEntitySuccessEventArgs::Bind(Reflect::ClassBuilder<ShowEntitySuccessEventArgs>& b) {
  using Self = ShowEntitySuccessEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .Property("Entity", &Self::GetEntity)
      .ReadOnlyField("Duration", &Self::Duration)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
