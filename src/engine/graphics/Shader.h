#pragma once
// A shader asset (the format is in docs/formats.md): a name, a level of
// detail, declared keywords and properties with defaults, and passes. Shaders
// are found by name among the loaded ones, then in the built-in resources as
// "Shaders/<name>".
//
// A shader whose level of detail is above the global maximum draws with its
// fallback (if that one is within it) or draws nothing. A pass is compiled for
// each set of the declared keywords a material enables: the plain set when the
// shader loads with rendering on (so a GLSL error fails the load), the others
// on first use.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphics/ShaderPass.h"
#include "engine/graphics/ShaderProperty.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Texture;

class Shader : public Object {
  REFLECT_CLASS(Shader, Object)
 public:
  // A pass compiled for one keyword set, with its uniforms' property ids.
  struct Program {
    Render::Id id = 0;
    std::vector<std::pair<Render::Uniform, int>> uniforms;
  };

  Shader() = default;
  ~Shader() override;

  // Throws AssetFormatError naming the file and the field, ShaderError for a
  // pass that does not compile.
  static std::unique_ptr<Shader> Parse(std::string_view text, const std::string& file);
  // Null when no shader has the name.
  static Shader* Find(const std::string& name);

  static int PropertyToID(const std::string& name);

  // Values every pass gets for a uniform its material has no value for.
  static void SetGlobalFloat(const std::string& name, float value);
  static void SetGlobalInt(const std::string& name, int value);
  static void SetGlobalColor(const std::string& name, const Color& value);
  static void SetGlobalVector(const std::string& name, const Vector4& value);
  static void SetGlobalMatrix(const std::string& name, const Matrix4x4& value);
  static void SetGlobalTexture(const std::string& name, Texture* texture);
  static float GetGlobalFloat(const std::string& name);
  static Color GetGlobalColor(const std::string& name);
  static Texture* GetGlobalTexture(const std::string& name);
  // Null when nothing was set under `id`.
  static const MaterialValue* GlobalValue(int id);

  static int globalMaximumLOD();
  static void SetGlobalMaximumLOD(int lod);

  int maximumLOD() const { return lod_; }
  bool isSupported() const;
  int renderQueue() const { return renderQueue_; }
  int passCount() const { return static_cast<int>(passes_.size()); }
  const std::string& fallback() const { return fallback_; }
  const ShaderPass& pass(int index) const { return passes_[static_cast<std::size_t>(index)]; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const std::vector<std::string>& keywords() const { return keywords_; }
  // The shader that draws for this one: itself within the level of detail,
  // else its fallback's choice, else null.
  Shader* Resolve();

  // The pass compiled for the declared keywords among `enabled`; null while
  // rendering is off. Throws ShaderError.
  const Program* ProgramFor(int pass, const std::vector<std::string>& enabled);

  static void Bind(Reflect::ClassBuilder<Shader>& b);

 private:
  friend class ShaderReader;

  void Compile(const std::string& variant, const std::vector<std::string>& defines, int pass);

  int lod_ = 100;
  int renderQueue_ = 2000;
  std::string fallback_;
  std::vector<std::string> keywords_;
  std::vector<ShaderProperty> properties_;
  std::vector<ShaderPass> passes_;
  // By pass, then by keyword set ("" for none, else the keywords joined by spaces).
  std::vector<std::map<std::string, Program>> programs_;
  bool registered_ = false;
};

}  // namespace Engine
