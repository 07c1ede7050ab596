#pragma once
// The one place where the program asks the entity component to show, hide
// and enumerate entities: it hands out the program's entity ids (negative,
// from -3 down, never reused in a process, so they never meet the positive
// ids that scripts choose) and picks the logic: EntityLogic for a scripted
// entity, DefaultEntityLogic for a script-less one. Scripts reach these as
// operations of the entity component (GetEffectTimes as one of the entity).
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityLuaData.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"
#include "reflect/Ref.h"

namespace Behavior {
class BehaviorTree;
}

namespace Game::Runtime {

class EntityExtension : public Reflect::Object {
  REFLECT_CLASS(EntityExtension, Reflect::Object)
 public:
  // The last id handed out.
  static inline int ID = -2;

  static int ShowEntity(Framework::EntityComponent* entity, const std::string& assetName, const std::string& group,
                        Reflect::Ref<EntityLuaData> entityLuaData);
  static int ShowEntity(Framework::EntityComponent* entity, std::int64_t id, const std::string& assetName,
                        const std::string& group, Reflect::Ref<EntityLuaData> entityLuaData);
  static int ShowEmptyEntity(Framework::EntityComponent* entity, const std::string& assetName,
                             const std::string& group, const std::any& userData);
  // Hides the entity of ClientApp.Entity when it is shown or loading; nothing otherwise.
  static void SafeHideEntity(Framework::EntityComponent* entity, int id);
  // Empty for an unknown group.
  static std::vector<Framework::Entity*> GetGroupEntitys(Framework::EntityComponent* entity, const std::string& group);
  static void HideGroupEntitys(Framework::EntityComponent* entity, const std::string& group);
  static void PauseGroupEntitys(Framework::EntityComponent* entity, const std::string& group, bool IsPause);
  // The first tree on the entity's own object whose group number is `group`; null when there is none.
  static Behavior::BehaviorTree* GetEntityBehaviour(Framework::EntityComponent* entity, int eneityID, int group);
  // How long the entity's particle effect lasts, in whole seconds as
  // milliseconds; -1 for an effect that never ends.
  static int GetEffectTimes(Framework::Entity* entity);
  static bool ComparisonID(int id, int toid) { return id == toid; }
  static int GetID(int id) { return id; }

  // The application's entity component, or null.
  static Framework::EntityComponent* Component();

  static void Bind(Reflect::ClassBuilder<EntityExtension>& b);
};

}  // namespace Game::Runtime
