#pragma once
// The localization dictionary: where it lives and how its text reads.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/StringInfos.h"
#include "reflect/Ref.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class LocalizationData {
 public:
  static inline std::string dictionaryPath = "Assets/Game/BuildResources/Localization/UIdictionary.xml";

  // The dictionary's sections in file order; throws std::runtime_error when the
  // text is not a dictionary.
  static std::vector<Reflect::Ref<StringInfos>> GetData(std::string_view xml);

  static void Bind(Reflect::ClassBuilder<LocalizationData>& b);
};

}  // namespace Game::Runtime
