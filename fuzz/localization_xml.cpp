// The localization dictionary (UIdictionary.xml) as the client reads it: the
// XML mapped to its sections by XMLUtility, and the same text given to the
// localization component with the program's helper, which turns any fault
// into a warning and keeps what it could add. The default helper's JSON form
// is read as well.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/ClientLayers.h"
#include "game/core/LocalizationData.h"
#include "game/core/LocalizationHelper.h"

namespace {

Framework::LocalizationComponent* componentWith(const char* helperType) {
  auto* object = new Engine::GameObject(std::string("Localization ") + helperType);
  object->SetActive(false);
  auto* localization = object->AddComponent<Framework::LocalizationComponent>();
  Framework::LocalizationComponent::StaticType().FindField("m_LocalizationHelperTypeName")->set(
      static_cast<Reflect::Object*>(localization), Reflect::Variant(helperType));
  object->SetActive(true);
  if (localization->GetLocalizationHelper() == nullptr) std::abort();
  return localization;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Framework::LocalizationComponent* program = [] {
    Game::Runtime::RegisterClientLayers();
    return componentWith("Game.Runtime.LocalizationHelper");
  }();
  static Framework::LocalizationComponent* fallback = componentWith("Framework.DefaultLocalizationHelper");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The helper below hides every std::exception in a warning; here only the
  // reader's own error is expected.
  try {
    Game::Runtime::LocalizationData::GetData(text);
  } catch (const std::runtime_error&) {
  }
  for (Framework::LocalizationComponent* localization : {program, fallback}) {
    localization->ParseData(text);
    localization->RemoveAllRawStrings();
  }
  return 0;
}
