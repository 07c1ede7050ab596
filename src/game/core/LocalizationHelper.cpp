/*
 * Parses the whole dictionary before adding the first string, so text that fails to parse leaves
 * the localization unchanged.
 */
#include "game/core/LocalizationHelper.h"

#include <stdexcept>

#include "engine/log/Debug.h"
#include "game/core/LocalizationData.h"

namespace Game::Runtime {

bool LocalizationHelper::ParseData(std::string_view text, const std::any&) {
  // Declared outside the try block so that only parsing is guarded: an exception thrown while
  // strings are added passes on to the caller.
  std::vector<Reflect::Ref<StringInfos>> sections;
  try {
    sections = LocalizationData::GetData(text);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Can not parse dictionary data with exception '") + e.what() + "'.");
    return false;
  }
  // A nil section, like a nil item, holds no strings.
  for (const Reflect::Ref<StringInfos>& section : sections) {
    if (!section) continue;
    for (const Reflect::Ref<StringItem>& item : section->value)
      if (item && !AddRawString(item->ID, item->text))
        Engine::Debug::LogWarning("Can not add raw string with key '" + item->ID + "' which may be invalid or duplicate.");
  }
  // True means the text was parsed; entries that AddRawString refused have only been logged.
  return true;
}

void LocalizationHelper::Bind(Reflect::ClassBuilder<LocalizationHelper>&) {}

}  // namespace Game::Runtime
