#pragma once
// Per-renderer overrides of material values. The renderer is given its own
// material copy once (`mat`), so the shared material stays untouched; the
// overrides are kept in `mpb` and written over that copy each time they are
// applied. Clear forgets them without applying: the renderer keeps drawing
// with what was applied last, until the next write re-applies the block and
// so brings the cleared properties back to the copy's own values.
#include <string>
#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/graphics/Material.h"
#include "engine/math/Color.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class MaterialPropertyToShader : public Reflect::RefCounted {
  REFLECT_CLASS(MaterialPropertyToShader, Reflect::RefCounted)
 public:
  explicit MaterialPropertyToShader(Engine::Renderer* render);

  bool CheckRender() const { return !render.IsNull(); }
  bool HasProperty(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  void SetColor(const std::string& name, const Engine::Color& colour);
  void SetColor(const std::string& name, float r, float g, float b, float a = 1);
  void Clear();

  Engine::Renderer* renderer() const { return render.Get(); }
  Engine::Material* material() const { return mat.Get(); }

  static void Bind(Reflect::ClassBuilder<MaterialPropertyToShader>& b);

 private:
  // One property's value, a float in the first number or a colour in all four.
  struct Value {
    int id = 0;
    bool isColor = false;
    Engine::Color value{0, 0, 0, 0};
  };

  void Set(const std::string& name, bool isColor, const Engine::Color& value);
  // Writes `mpb` over `mat`; a property overridden once and now absent from
  // the block goes back to the copy's value from before its first override.
  void Apply();
  static Value Read(const Engine::Material& material, int id, bool isColor);
  static void Write(Engine::Material& material, const Value& v);

  Reflect::Handle<Engine::Renderer> render;
  Reflect::Handle<Engine::Material> mat;
  std::vector<Value> mpb;
  std::vector<Value> original_;
};

}  // namespace Game::Runtime
