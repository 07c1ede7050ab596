/*
 * Builds one table of keys and answers from it both ways: key names are looked up as text, value
 * names are registered for reflection. The table is made on first use and kept, so Find and
 * Register see the same rows. Keys with irregular names are listed by hand; digits, letters,
 * function keys and mouse buttons are generated from the first code of their run.
 */
#include "engine/input/KeyName.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "reflect/Registry.h"

namespace Engine {
namespace {

// One row of the table: Register hands on valueName, Find compares keyName.
struct Key {
  KeyCode code;
  std::string valueName;
  std::string keyName;
};

KeyCode offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }

std::vector<Key> makeKeys() {
  std::vector<Key> keys = {{KeyCode::None, "None", ""},
                           {KeyCode::Backspace, "Backspace", "backspace"},
                           {KeyCode::Tab, "Tab", "tab"},
                           {KeyCode::Clear, "Clear", "clear"},
                           {KeyCode::Return, "Return", "return"},
                           {KeyCode::Pause, "Pause", "pause"},
                           {KeyCode::Escape, "Escape", "escape"},
                           {KeyCode::Space, "Space", "space"},
                           {KeyCode::Delete, "Delete", "delete"},
                           {KeyCode::UpArrow, "UpArrow", "up"},
                           {KeyCode::DownArrow, "DownArrow", "down"},
                           {KeyCode::RightArrow, "RightArrow", "right"},
                           {KeyCode::LeftArrow, "LeftArrow", "left"},
                           {KeyCode::Insert, "Insert", "insert"},
                           {KeyCode::Home, "Home", "home"},
                           {KeyCode::End, "End", "end"},
                           {KeyCode::PageUp, "PageUp", "page up"},
                           {KeyCode::PageDown, "PageDown", "page down"},
                           {KeyCode::RightShift, "RightShift", "right shift"},
                           {KeyCode::LeftShift, "LeftShift", "left shift"},
                           {KeyCode::RightControl, "RightControl", "right ctrl"},
                           {KeyCode::LeftControl, "LeftControl", "left ctrl"},
                           {KeyCode::RightAlt, "RightAlt", "right alt"},
                           {KeyCode::LeftAlt, "LeftAlt", "left alt"},
                           {KeyCode::Menu, "Menu", "menu"}};
  // Codes in a run are consecutive, so i counts from its first key: i = 3 gives 51, "Alpha3", "3"
  // and 259, "Keypad3", "[3]". The brackets keep the two sets of digits apart.
  for (int i = 0; i < 10; ++i) {
    keys.push_back({offset(KeyCode::Alpha0, i), fmt::format("Alpha{}", i), fmt::format("{}", i)});
    keys.push_back({offset(KeyCode::Keypad0, i), fmt::format("Keypad{}", i), fmt::format("[{}]", i)});
  }
  // 'A' + i is an int, so {:c} is needed to print a letter and not a number; i = 2 gives code 99,
  // "C" and "c".
  for (int i = 0; i < 26; ++i)
    keys.push_back({offset(KeyCode::A, i), fmt::format("{:c}", 'A' + i), fmt::format("{:c}", 'a' + i)});
  for (int i = 0; i < 12; ++i)
    keys.push_back({offset(KeyCode::F1, i), fmt::format("F{}", i + 1), fmt::format("f{}", i + 1)});
  for (int i = 0; i < 7; ++i)
    keys.push_back({offset(KeyCode::Mouse0, i), fmt::format("Mouse{}", i), fmt::format("mouse {}", i)});
  return keys;
}

const std::vector<Key>& keys() {
  static const std::vector<Key> all = makeKeys();
  return all;
}

}  // namespace

// The match is exact and case-sensitive: "a" is found, while "A" is a value name and is not.
std::optional<KeyCode> KeyName::Find(std::string_view keyName) {
  if (keyName.empty()) return std::nullopt;
  for (const Key& key : keys())
    if (key.keyName == keyName) return key.code;
  return std::nullopt;
}

void KeyName::Register(std::string_view ns) {
  Reflect::TypeInfo& info = Reflect::Registry::RegisterEnum<KeyCode>(ns, "KeyCode", {});
  // An enumeration that already has values is left alone, so a repeated call does not add the
  // names twice.
  if (!info.EnumValues().empty()) return;
  for (const Key& key : keys()) info.AddEnumValue(key.valueName, static_cast<std::int64_t>(key.code));
}

}  // namespace Engine
