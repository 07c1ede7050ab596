#pragma once
// Reads an animation clip's JSON (a ".anim" file, or a clip written inside a
// controller) and checks every field.
#include <memory>
#include <string>
#include <string_view>

#include "reflect/JsonReader.h"

namespace Engine {

class AnimationClip;

class AnimationClipReader {
 public:
  // Throws AssetFormatError "<file>: <field>: <reason>".
  static std::unique_ptr<AnimationClip> Read(std::string_view text, const std::string& file);
  // One clip entry; throws Reflect::FieldError. `fallbackName` names a clip without "name".
  static std::unique_ptr<AnimationClip> ReadEntry(const Reflect::JsonReader& entry, const std::string& fallbackName);
};

}  // namespace Engine
