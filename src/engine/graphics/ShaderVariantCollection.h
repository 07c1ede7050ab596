#pragma once
// Shader variants to compile ahead of their first draw: shaders by name, each
// with the keyword sets its materials will enable. Read from a
// ".shadervariants" asset (docs/formats.md) or filled from code. WarmUp
// compiles and links every pass of every listed variant now, for the shader
// and for the one that draws for it within the level of detail, so a later
// draw with those keywords compiles nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Shader;

class ShaderVariantCollection : public Object {
  REFLECT_CLASS(ShaderVariantCollection, Object)
 public:
  struct Variant {
    std::string shader;
    std::vector<std::string> keywords;  // sorted, no repeats
  };

  // Throws AssetFormatError naming the file and the field.
  static std::unique_ptr<ShaderVariantCollection> Parse(std::string_view text, const std::string& file);

  // False when the collection holds the variant already.
  bool Add(Shader* shader, std::vector<std::string> keywords);
  bool Add(const std::string& shaderName, std::vector<std::string> keywords);
  bool Contains(Shader* shader, std::vector<std::string> keywords) const;
  void Clear();

  int shaderCount() const;
  int variantCount() const { return static_cast<int>(variants_.size()); }
  const std::vector<Variant>& variants() const { return variants_; }
  // True once WarmUp compiled every variant, until one is added.
  bool isWarmedUp() const { return warmedUp_; }
  // A shader it cannot find or compile is logged as an error and the rest go
  // on; nothing is compiled while rendering is off.
  void WarmUp();

  static void Bind(Reflect::ClassBuilder<ShaderVariantCollection>& b);

 private:
  std::vector<Variant> variants_;
  bool warmedUp_ = false;
};

}  // namespace Engine
