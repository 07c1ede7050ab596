/*
 * Allocates ids and forwards show, hide and query requests to the entity component. The showing
 * methods choose the logic type and pack the user data that reaches it. ShowEntity without an id
 * and ShowEmptyEntity share the counter ID, so their ids never collide with each other. Some
 * methods use the component passed in and throw when it is null, whereas SafeHideEntity and
 * GetEntityBehaviour ignore that argument and look up the application's own through Component.
 */
#include "game/entity/EntityExtension.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "behavior/tree/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/ClientApp.h"
#include "game/entity/DefaultEntityLogic.h"
#include "game/entity/EntityLogic.h"

namespace Game::Runtime {

namespace {

// Returns its argument so that a call can be chained onto the check.
Framework::EntityComponent* Require(Framework::EntityComponent* entity) {
  if (entity == nullptr) throw std::invalid_argument("The entity component is null.");
  return entity;
}

}  // namespace

Framework::EntityComponent* EntityExtension::Component() {
  // The cast is unchecked, so the Entity slot must hold a Framework::EntityComponent.
  return static_cast<Framework::EntityComponent*>(ClientApp::Component(ClientApp::Slot::Entity));
}

int EntityExtension::ShowEntity(Framework::EntityComponent* entity, const std::string& assetName,
                                const std::string& group, Reflect::Ref<EntityLuaData> entityLuaData) {
  Require(entity);
  // With ID at -2 the first id is -3, then -4. ID is stored before the component is called, so a
  // show started from within that call gets a different id. Checking for null first keeps a failed
  // call from using up an id.
  const int id = ID - 1;
  ID = id;
  entity->ShowEntity(id, EntityLogic::StaticType(), assetName, group, 0, std::any(std::move(entityLuaData)));
  return id;
}

int EntityExtension::ShowEntity(Framework::EntityComponent* entity, std::int64_t id, const std::string& assetName,
                                const std::string& group, Reflect::Ref<EntityLuaData> entityLuaData) {
  // Keeps the low 32 bits of a script's 64-bit number: 4294967299, which is 2^32 + 3, becomes 3.
  // Callers should use the returned id for later calls, as it can differ from the one passed. The
  // shared counter is not touched.
  const auto own = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(id)));
  Require(entity)->ShowEntity(own, EntityLogic::StaticType(), assetName, group, 0,
                              std::any(std::move(entityLuaData)));
  return own;
}

int EntityExtension::ShowEmptyEntity(Framework::EntityComponent* entity, const std::string& assetName,
                                     const std::string& group, const std::any& userData) {
  Require(entity);
  const int id = ID - 1;
  ID = id;
  // DefaultEntityLogic's attach requests arrive here as `userData` and are read back from the
  // show-success event.
  entity->ShowEntity(id, DefaultEntityLogic::StaticType(), assetName, group, 0, userData);
  return id;
}

void EntityExtension::SafeHideEntity(Framework::EntityComponent*, int id) {
  Framework::EntityComponent* entities = Component();
  // Checking for loading as well lets an entity be cancelled before it appears; an unknown id is
  // ignored.
  if (entities != nullptr && (entities->HasEntity(id) || entities->IsLoadingEntity(id))) entities->HideEntity(id, {});
}

std::vector<Framework::Entity*> EntityExtension::GetGroupEntitys(Framework::EntityComponent* entity,
                                                                 const std::string& group) {
  Framework::EntityGroup* found = Require(entity)->GetEntityGroup(group);
  return found != nullptr ? found->GetAllEntities() : std::vector<Framework::Entity*>();
}

void EntityExtension::HideGroupEntitys(Framework::EntityComponent* entity, const std::string& group) {
  // The loop runs over a vector returned by value, so hiding entities does not change the sequence
  // being walked.
  for (Framework::Entity* each : GetGroupEntitys(entity, group)) SafeHideEntity(entity, each->Id());
}

void EntityExtension::PauseGroupEntitys(Framework::EntityComponent*, const std::string&, bool) {}

Behavior::BehaviorTree* EntityExtension::GetEntityBehaviour(Framework::EntityComponent*, int eneityID, int group) {
  Framework::EntityComponent* entities = Component();
  Framework::Entity* found = entities != nullptr ? entities->GetEntity(eneityID) : nullptr;
  if (found == nullptr) return nullptr;
  // GetComponents looks at this object alone, so trees on child objects are not found.
  for (Behavior::BehaviorTree* tree : found->gameObject()->GetComponents<Behavior::BehaviorTree>())
    if (tree->Group == group) return tree;
  return nullptr;
}

// Takes the longest-lasting particle system among the entity's active objects. With none that
// count, the result is 0.
int EntityExtension::GetEffectTimes(Framework::Entity* entity) {
  if (entity == nullptr) throw std::invalid_argument("The entity is null.");
  float longest = 0;
  for (Engine::ParticleSystem* particles : entity->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>()) {
    const Engine::EmissionModule* emission = particles->emission();
    const Engine::MainModule* main = particles->main();
    // Tested before the loop flag, so a looping system whose emission is off does not make the
    // effect endless.
    if (emission == nullptr || main == nullptr || !emission->enabled) continue;
    if (main->loop) return -1;
    // Without emission over time, the particle lifetime decides; otherwise the longer of duration
    // and lifetime does. With delay 0.5, duration 3 and lifetime 1.2, a rate of 10 gives 3.5
    // seconds and a rate of 0 gives 1.7.
    const float lasts = main->startDelay + (emission->rateOverTime <= 0 ? main->startLifetime
                                                                       : std::max(main->duration, main->startLifetime));
    longest = std::max(longest, lasts);
  }
  // Truncation comes before the multiplication, so 3.5 seconds returns 3000 and anything under one
  // second returns 0.
  return static_cast<int>(std::trunc(longest)) * 1000;
}

void EntityExtension::Bind(Reflect::ClassBuilder<EntityExtension>& b) {
  using Self = EntityExtension;
  using Entities = Framework::EntityComponent;
  // Extension entries are called on the component or entity itself, which fills the first
  // parameter, so the name lists start at the second. The casts select between the ShowEntity
  // overloads.
  b.StaticMethod("ComparisonID", &Self::ComparisonID, {"id", "toid"})
      .StaticMethod("GetID", &Self::GetID, {"id"})
      .Extension<Entities>("ShowEntity",
                           static_cast<int (*)(Entities*, const std::string&, const std::string&,
                                               Reflect::Ref<EntityLuaData>)>(&Self::ShowEntity),
                           {"assetName", "group", "entityLuaData"})
      .Extension<Entities>("ShowEntity",
                           static_cast<int (*)(Entities*, std::int64_t, const std::string&, const std::string&,
                                               Reflect::Ref<EntityLuaData>)>(&Self::ShowEntity),
                           {"id", "assetName", "group", "entityLuaData"})
      .Extension<Entities>("ShowEmptyEntity", &Self::ShowEmptyEntity, {"assetName", "group", {"userData", nullptr}})
      .Extension<Entities>("SafeHideEntity", &Self::SafeHideEntity, {"id"})
      .Extension<Entities>("GetGroupEntitys", &Self::GetGroupEntitys, {"group"})
      .Extension<Entities>("HideGroupEntitys", &Self::HideGroupEntitys, {"group"})
      .Extension<Entities>("PauseGroupEntitys", &Self::PauseGroupEntitys, {"group", "IsPause"})
      .Extension<Entities>("GetEntityBehaviour", &Self::GetEntityBehaviour, {"eneityID", "group"})
      .Extension<Framework::Entity>("GetEffectTimes", &Self::GetEffectTimes);
}

}  // namespace Game::Runtime
