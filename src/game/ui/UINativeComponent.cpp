/*
 * Turns built-in object templates into live forms under this component's transform and keeps a map
 * from id to form, so a caller needs to hold only a number. Opening adds an entry once the form
 * has passed its checks; closing looks the entry up and erases it. The registration function at
 * the end makes the native UI types known to reflection and ties the component to its ClientApp
 * slot.
 */
#include "game/ui/UINativeComponent.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/core/ClientApp.h"
#include "game/ui/DebugUILogic.h"
#include "game/ui/Fps.h"
#include "game/ui/FpsComponent.h"
#include "game/ui/UINativeLogic.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

int UINativeComponent::OpenUIForm(const std::string& uiAssetName) {
  auto* model = Engine::Resources::Load<Engine::ObjectTemplate>(uiAssetName);
  if (model == nullptr)
    throw std::invalid_argument("UINativeComponent.OpenUIForm: '" + uiAssetName + "' is no built-in object template");
  Engine::GameObject* form = model->Instantiate(transform());
  form->SetName(model->root().name);
  auto* logic = form->GetComponent<UINativeLogic>();
  if (logic == nullptr) {
    // The instance already exists by now, so it has to go before the throw; no id or map entry has
    // been made yet.
    Engine::Object::DestroyImmediate(form);
    throw std::invalid_argument("UINativeComponent.OpenUIForm: the root of '" + uiAssetName +
                                "' has no UINativeLogic");
  }
  // Counting up from 0 gives the first form 1 and the next 2; a failed open throws earlier and
  // uses up no number.
  logic->Id = ++m_ID;
  UIGroup_[m_ID] = Reflect::Handle<Engine::GameObject>(form);
  return m_ID;
}

void UINativeComponent::CloseUIForm(int id) {
  auto found = UIGroup_.find(id);
  if (found == UIGroup_.end()) return;
  // The handle may be null if the form is already gone; its entry is erased all the same.
  if (Engine::GameObject* form = found->second.Get()) Engine::Object::Destroy(form);
  UIGroup_.erase(found);
}

void UINativeComponent::Bind(Reflect::ClassBuilder<UINativeComponent>& b) {
  b.ReadOnlyField("m_ID", &UINativeComponent::m_ID)
      .Method("OpenUIForm", &UINativeComponent::OpenUIForm, {"uiAssetName"})
      .Method("CloseUIForm", &UINativeComponent::CloseUIForm, {"id"});
}

void RegisterNativeUITypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<Fps>(ns, "Fps");
  Registry::Register<FpsComponent>(ns, "FpsComponent");
  Registry::Register<UINativeComponent>(ns, "UINativeComponent");
  Registry::Register<UINativeLogic>(ns, "UINativeLogic");
  Registry::Register<DebugUILogic>(ns, "DebugUILogic");
  ClientApp::RegisterSlot<ClientApp::Slot::UINative, UINativeComponent>();
}

}  // namespace Game::Runtime
