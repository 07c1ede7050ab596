#pragma once
// Reads the localization dictionary (UIdictionary.xml) into the localization
// the helper is installed in.
#include <any>
#include <string_view>

#include "framework/localization/DefaultLocalizationHelper.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class LocalizationHelper : public Framework::DefaultLocalizationHelper {
  REFLECT_CLASS(LocalizationHelper, Framework::DefaultLocalizationHelper)

 public:
  // Every entry of every section, in file order; an ID seen before keeps its
  // first text, with a warning. False, with a warning, when the text is not a
  // dictionary.
  bool ParseData(std::string_view text, const std::any& userData) override;

  static void Bind(Reflect::ClassBuilder<LocalizationHelper>& b);
};

}  // namespace Game::Runtime
