#pragma once
// The names of key codes: scripts' names of the KeyCode values ("A",
// "LeftShift", "Mouse0") and the key names that GetKey and input replays take
// ("a", "left shift", "mouse 0").
#include <optional>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace Engine {

class KeyName {
 public:
  // Nothing for a name that is no key.
  static std::optional<KeyCode> Find(std::string_view keyName);
  // Registers the KeyCode enumeration with every value's name.
  static void Register(std::string_view ns);
};

}  // namespace Engine
