#pragma once
// Reads a shader asset's JSON into a Shader, checking every field; a fault
// throws AssetFormatError "<file>: <field>: <reason>".
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Shader;

class ShaderReader {
 public:
  static std::unique_ptr<Shader> Read(std::string_view text, const std::string& file);
};

}  // namespace Engine
