/*
 * Reads a dictionary in three stages: parse the text to a tree, require a map at the top, then add
 * its entries one at a time through AddRawString. Format problems and duplicate keys end in a
 * warning and false. A missing installation throws instead.
 */
#include "framework/localization/DefaultLocalizationHelper.h"

#include "engine/log/Debug.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/localization/LocalizationManager.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"

namespace Framework {

bool DefaultLocalizationHelper::ParseData(std::string_view text, const std::any&) {
  Reflect::Variant tree;
  try {
    tree = Reflect::Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    Engine::Debug::LogWarning(std::string("Can not parse dictionary data with exception '") + e.what() + "'.");
    return false;
  }
  if (tree.Kind() != Reflect::VariantKind::Map) {
    Engine::Debug::LogWarning("Can not parse dictionary data: an object expected, got " + tree.KindName() + ".");
    return false;
  }
  // Stops at the first bad entry without undoing earlier ones. If "a" is visited before a numeric
  // "b", "a" stays added although the result is false.
  for (const auto& [key, value] : tree.AsMap()) {
    if (value.Kind() != Reflect::VariantKind::String) {
      Engine::Debug::LogWarning("Can not parse dictionary data: the text of key '" + key + "' is " +
                                value.KindName() + ", not a string.");
      return false;
    }
    if (!AddRawString(key, value.AsString())) {
      Engine::Debug::LogWarning("Can not add raw string with key '" + key + "' which may be invalid or duplicate.");
      return false;
    }
  }
  return true;
}

bool DefaultLocalizationHelper::AddRawString(const std::string& key, const std::string& value) {
  // LocalizationManager sets this pointer on installation and clears it when the helper is
  // replaced or the manager goes away.
  if (localization_ == nullptr) throw GameFrameworkException("Localization helper is not installed.");
  return localization_->AddRawString(key, value);
}

void DefaultLocalizationHelper::Bind(Reflect::ClassBuilder<DefaultLocalizationHelper>&) {}

}  // namespace Framework
