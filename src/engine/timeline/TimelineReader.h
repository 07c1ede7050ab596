#pragma once
// Reads a timeline's JSON and checks every field; clip types are registered
// classes derived from PlayableAsset, their fields checked as templates check
// a component's.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class TimelineAsset;

class TimelineReader {
 public:
  // Throws AssetFormatError "<file>: <field>: <reason>".
  static std::unique_ptr<TimelineAsset> Read(std::string_view text, const std::string& file);
};

}  // namespace Engine
