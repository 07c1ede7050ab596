#pragma once
// An entity to show, as battle data describes it: its asset, group, script
// class (`fn`, empty for an entity without a script), id (0: let the entity
// operations choose one) and user data for its script.
#include <any>
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class EntityData : public Reflect::RefCounted {
  REFLECT_CLASS(EntityData, Reflect::RefCounted)
 public:
  EntityData() = default;
  EntityData(std::string assetName, std::string groupName, std::string fn, std::any userData)
      : AssetName(std::move(assetName)), fn(std::move(fn)), UserData(std::move(userData)), GroupName(std::move(groupName)) {}

  std::string AssetName;
  std::string fn;
  int id = 0;
  std::any UserData;
  std::string GroupName;

  static void Bind(Reflect::ClassBuilder<EntityData>& b);
};

}  // namespace Game::Runtime
