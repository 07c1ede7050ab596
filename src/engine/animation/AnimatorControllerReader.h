#pragma once
// Reads an animator controller's JSON and checks every field, names and
// references included.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class RuntimeAnimatorController;

class AnimatorControllerReader {
 public:
  // Throws AssetFormatError "<file>: <field>: <reason>".
  static std::unique_ptr<RuntimeAnimatorController> Read(std::string_view text, const std::string& file);
};

}  // namespace Engine
