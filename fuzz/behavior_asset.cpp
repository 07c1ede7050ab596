// A behavior asset's JSON as the preload pipeline hands it over: it reads or
// fails with BehaviorFormatError, and an asset that reads builds a tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "behavior/tree/BehaviorFormatError.h"
#include "behavior/tree/BehaviorTree.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/ClientLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (Game::Runtime::RegisterClientLayers(), Engine::SceneManager::CreateScene("Fuzz"), true);
  (void)ready;
  try {
    auto behavior =
        Behavior::ExternalBehavior::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.asset");
    if (!behavior) std::abort();
    auto* object = new Engine::GameObject("Fuzz");
    auto* tree = object->AddComponent<Behavior::BehaviorTree>();
    tree->StartWhenEnabled = false;
    tree->SetExternalBehavior(behavior.get());
    if (tree->GetAllVariables().size() != behavior->Variables().size()) std::abort();
    Engine::Object::DestroyImmediate(object);
  } catch (const Behavior::BehaviorFormatError&) {
  }
  return 0;
}
