/*
 * Shows an empty effect entity and makes it the carrier of a behavior tree. OnStart requests the
 * entity and keeps its id; Shown, called through the listener, places the object, starts the tree
 * and copies the parameters in; OnUpdate only turns the two flags into a status. Stop clears the
 * flags, the id and the subscription.
 */
#include "game/battle/Launcher.h"

#include <exception>

#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "game/battle/BehaviorAsset.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/entity/EntityExtension.h"

namespace Game::Runtime {
namespace {

// Null when the asset component is absent or its dictionary has no entry under the type's path;
// nothing is loaded here.
Behavior::ExternalBehavior* preloadedBehavior(const std::string& type) {
  auto* assets = static_cast<BehaviorAsset*>(ClientApp::Component(ClientApp::Slot::BehaviorAsset));
  if (assets == nullptr) return nullptr;
  auto found = assets->BehaviorDic.find(AssetUtility::GetBehaviorPath(type));
  return found != assets->BehaviorDic.end() ? found->second.Get() : nullptr;
}

}  // namespace

Launcher::Launcher()
    : listener_([this](Framework::Entity& e) { Shown(e); }, [this](const auto&) { IsError = true; }) {
  Port("Type", Type);
  Port("CastPoint", CastPoint);
  Port("Parameters", Parameters);
}

void Launcher::OnStart() {
  listener_.Subscribe();
  // This writes the shared value itself, so the fallback remains visible to other readers of the
  // variable.
  if (!CastPoint->Value) CastPoint->Value = gameObject();
  LauncherID =
      EntityExtension::ShowEmptyEntity(EntityExtension::Component(), AssetUtility::GetEffectPath("fx_empty"), "Effect", {});
}

void Launcher::Shown(Framework::Entity& entity) {
  // Shows requested elsewhere raise the same event, so other ids are ignored.
  if (entity.Id() != LauncherID) return;
  Engine::GameObject* object = entity.gameObject();
  if (Engine::GameObject* cast = CastPoint->Value.Get()) {
    object->transform()->SetPosition(cast->transform()->position());
    object->transform()->SetLocalEulerAngles(cast->transform()->localEulerAngles());
  }
  auto* tree = object->AddComponent<Behavior::BehaviorTree>();
  // Automatic start is turned off so that the tree starts through EnableBehavior, after its
  // behavior, name and group are set.
  tree->StartWhenEnabled = false;
  tree->SetExternalBehavior(preloadedBehavior(Type->Value));
  tree->SetBehaviorName(Type->Value);
  tree->Group = 1;
  tree->EnableBehavior();
  for (const Reflect::Ref<Behavior::SharedVariable>& parameter : Parameters->Value) {
    // Parameters are matched by name; one for which the tree has no variable is skipped silently.
    if (!parameter || tree->GetVariable(parameter->Name()) == nullptr) continue;
    // Caught per parameter: one that cannot be set is logged, the rest still apply and the launch
    // completes.
    try {
      tree->SetVariableValue(parameter->Name(), parameter->GetValue());
    } catch (const std::exception& e) {
      Engine::Debug::LogError("Launcher " + Type->Value + ": parameter '" + parameter->Name() + "': " + e.what());
    }
  }
  IsComplete = true;
}

Behavior::TaskStatus Launcher::OnUpdate() {
  if (IsComplete) return Behavior::TaskStatus::Success;
  return IsError ? Behavior::TaskStatus::Failure : Behavior::TaskStatus::Running;
}

void Launcher::Stop() {
  IsComplete = false;
  IsError = false;
  LauncherID = -1;
  listener_.Unsubscribe();
}

}  // namespace Game::Runtime
