/*
 * Event data that holds its own copies of id, asset name and user data, so it can still be read
 * once the entity itself is gone.
 */
#pragma once
// An entity was hidden: its id, asset and group, and the hide's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class EntityGroup;

class HideEntityCompleteEventArgs : public GameEventArgs {
  REFLECT_CLASS(HideEntityCompleteEventArgs, GameEventArgs)
 public:
  // Static, so the id can be had without an event object; Id gives the same value through the base
  // class.
  static int EventId() { return IdOf<HideEntityCompleteEventArgs>(); }
  int Id() const override { return EventId(); }

  int EntityId = 0;
  std::string EntityAssetName;
  EntityGroup* GetEntityGroup() const;
  std::any UserData;

  HideEntityCompleteEventArgs& Fill(int entityId, const std::string& entityAssetName, EntityGroup* entityGroup,
                                    const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<HideEntityCompleteEventArgs>& b);

 private:
  // A handle, so GetEntityGroup returns null when the group is destroyed before the event is read.
  Reflect::Handle<EntityGroup> entityGroup_;
};

}  // namespace Framework
