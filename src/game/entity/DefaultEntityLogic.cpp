/*
 * Runs script-less entities through a show and hide cycle and hangs effect entities on them.
 * OnInit records the state that OnHide later restores, and OnShow subscribes to the show-success
 * event until OnHide or destruction. AttachEntity requests an effect and queues its id;
 * OnShowEntitySuccess matches that id when the effect appears, then parents it and resets its
 * local pose. The child path and optional layer travel between those two steps as the request's
 * user data.
 */
#include "game/entity/DefaultEntityLogic.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventComponent.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

namespace {

constexpr float kParkedCoordinate = -99999;

// The child path and layer of an attach request: [path] or [path, layer].
struct AttachRequest {
  std::string path;
  bool hasLayer = false;
  int layer = 0;
};

// Accepts a bare VariantList, as AttachEntity builds, or a Variant holding a list. The pointer
// form of any_cast yields null on a type mismatch instead of throwing, so other user data gives an
// empty path and no layer.
AttachRequest ReadRequest(const std::any& userData) {
  const Reflect::VariantList* list = std::any_cast<Reflect::VariantList>(&userData);
  if (const auto* variant = std::any_cast<Reflect::Variant>(&userData);
      variant != nullptr && variant->Kind() == Reflect::VariantKind::List)
    list = &variant->AsList();
  AttachRequest request;
  if (list == nullptr) return request;
  if (!list->empty() && (*list)[0].Kind() == Reflect::VariantKind::String) request.path = (*list)[0].AsString();
  // The layer counts only in a list of exactly two: ["hand", 5] gives path "hand" and layer 5,
  // while ["hand"] leaves the layers alone.
  if (list->size() == 2 && (*list)[1].Kind() == Reflect::VariantKind::Int) {
    request.hasLayer = true;
    request.layer = static_cast<int>((*list)[1].AsInt());
  }
  return request;
}

// The object and its active descendants.
void MoveToLayer(Engine::GameObject* object, int layer) {
  object->SetLayer(layer);
  for (Engine::Transform* t : object->GetComponentsInChildren<Engine::Transform>()) t->gameObject()->SetLayer(layer);
}

}  // namespace

DefaultEntityLogic::DefaultEntityLogic() : InitRotation(Engine::QuaternionMath::identity()) {}

DefaultEntityLogic::~DefaultEntityLogic() { Unsubscribe(); }

void DefaultEntityLogic::OnInit(const std::any& userData) {
  Framework::EntityLogic::OnInit(userData);
  // Passing true includes inactive children, so their layers can be restored too if they are
  // activated later.
  for (Engine::Transform* t : gameObject()->GetComponentsInChildren<Engine::Transform>(true)) {
    // If OnInit runs again, a known transform keeps its first recorded layer, so a layer changed
    // since then does not become the original.
    const bool recorded = std::any_of(m_OriginalLayerDic.begin(), m_OriginalLayerDic.end(),
                                      [t](const auto& known) { return known.first.Get() == t; });
    if (!recorded) m_OriginalLayerDic.emplace_back(t, t->gameObject()->layer());
  }
  InitScale = transform()->localScale();
  InitRotation = transform()->rotation();
}

void DefaultEntityLogic::OnShow(const std::any& userData) {
  Framework::EntityLogic::OnShow(userData);
  // A second show without a hide must not subscribe twice. With no event component the flag stays
  // false, so the next show tries again.
  if (subscribed_) return;
  if (Framework::EventComponent* events = ClientApp::Event()) {
    events->Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &DefaultEntityLogic::OnShowEntitySuccess));
    subscribed_ = true;
  }
}

void DefaultEntityLogic::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared before the component lookup, so the destructor after a hide finds nothing left to do.
  subscribed_ = false;
  Framework::EventComponent* events = ClientApp::Event();
  if (events == nullptr) return;
  // While this logic is being destroyed its handler no longer matches the
  // subscription, which the event component drops as dead on its own.
  const auto handler = Framework::EventHandler::Of(this, &DefaultEntityLogic::OnShowEntitySuccess);
  if (events->Check(Framework::ShowEntitySuccessEventArgs::EventId(), handler))
    events->Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(), handler);
}

void DefaultEntityLogic::OnHide(bool isShutdown, const std::any& userData) {
  Unsubscribe();
  Framework::Entity* entity = GetEntity();
  // Returns the object to its group's root, undoing any attachment to another entity. This
  // precedes the scale reset below because a local scale is relative to the parent.
  if (Framework::EntityGroup* group = entity != nullptr ? entity->GetEntityGroup() : nullptr)
    if (Engine::GameObject* root = group->Root()) transform()->SetParent(root->transform());
  Framework::EntityLogic::OnHide(isShutdown, userData);
  for (const auto& [t, layer] : m_OriginalLayerDic)
    if (Engine::Transform* known = t.Get()) known->gameObject()->SetLayer(layer);
  // Resets inactive animators as well, so an update mode set during this show does not carry over
  // into the next one.
  for (Engine::Animator* each : gameObject()->GetComponentsInChildren<Engine::Animator>(true))
    each->SetUpdateMode(Engine::AnimatorUpdateMode::Normal);
  // Parks the hidden object far from the origin; position and rotation are world values, matching
  // how InitRotation was read.
  transform()->SetPosition({kParkedCoordinate, kParkedCoordinate, kParkedCoordinate});
  transform()->SetLocalScale(InitScale);
  transform()->SetRotation(InitRotation);
}

int DefaultEntityLogic::AttachEntity(const std::string& EffectAssetName, const std::string& group,
                                     const std::string& childName) {
  // Needs this entity to be shown, since the subscription that completes the attachment lasts from
  // OnShow to OnHide. A missing entity component makes ShowEmptyEntity throw before an id is
  // queued.
  const int id = EntityExtension::ShowEmptyEntity(EntityExtension::Component(), EffectAssetName, group,
                                                  std::any(Reflect::VariantList{Reflect::Variant(childName)}));
  waitEntitysID_.push_back(id);
  return id;
}

int DefaultEntityLogic::AttachEntity(const std::string& EffectAssetName, const std::string& group,
                                     const std::string& childName, int Layer) {
  const int id = EntityExtension::ShowEmptyEntity(
      EntityExtension::Component(), EffectAssetName, group,
      std::any(Reflect::VariantList{Reflect::Variant(childName), Reflect::Variant(Layer)}));
  waitEntitysID_.push_back(id);
  return id;
}

void DefaultEntityLogic::OnShowEntitySuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto* shown = dynamic_cast<Framework::ShowEntitySuccessEventArgs*>(&e);
  Framework::Entity* child = shown != nullptr ? shown->GetEntity() : nullptr;
  if (child == nullptr) return;
  // The event reports other entities' shows too, so ids this logic did not request are ignored.
  const auto waiting = std::find(waitEntitysID_.begin(), waitEntitysID_.end(), child->Id());
  if (waiting == waitEntitysID_.end()) return;
  // Removing the id first means a request is handled at most once; the iterator is invalid from
  // here on.
  waitEntitysID_.erase(waiting);
  const AttachRequest request = ReadRequest(shown->UserData);
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return;
  entities->AttachEntity(child->Id(), GetEntity()->Id(), request.path, {});
  // The reset follows the attachment because local values are relative to the new parent: zero
  // offset puts the effect exactly on the child object.
  Engine::Transform* placed = child->transform();
  placed->SetLocalPosition({0, 0, 0});
  placed->SetLocalEulerAngles({0, 0, 0});
  placed->SetLocalScale({1, 1, 1});
  if (request.hasLayer) MoveToLayer(child->gameObject(), request.layer);
}

void DefaultEntityLogic::Bind(Reflect::ClassBuilder<DefaultEntityLogic>& b) {
  using Self = DefaultEntityLogic;
  // The casts pick one overload each; scripts see a single name taking three or four arguments.
  b.Method("AttachEntity",
           static_cast<int (Self::*)(const std::string&, const std::string&, const std::string&)>(&Self::AttachEntity),
           {"EffectAssetName", "group", "childName"})
      .Method("AttachEntity",
              static_cast<int (Self::*)(const std::string&, const std::string&, const std::string&, int)>(
                  &Self::AttachEntity),
              {"EffectAssetName", "group", "childName", "Layer"});
}

}  // namespace Game::Runtime
