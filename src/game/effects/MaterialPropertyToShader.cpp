/*
 * All setters end in Set, which works on two lists with one entry per property id: `mpb` for the
 * current overrides and `original_` for the values found before them. Set saves the original,
 * stores the override and lets Apply write both lists to the material. `original_` is never
 * emptied, so a property can still be restored after Clear.
 */
#include "game/effects/MaterialPropertyToShader.h"

#include <algorithm>

#include "engine/graphics/Shader.h"

namespace Game::Runtime {

namespace {
template <class List>
auto FindId(List& list, int id) {
  return std::find_if(list.begin(), list.end(), [id](const auto& v) { return v.id == id; });
}
}  // namespace

MaterialPropertyToShader::MaterialPropertyToShader(Engine::Renderer* render) : render(render) {
  // A null renderer leaves `mat` null too; HasProperty then answers false and the setters do
  // nothing.
  if (render != nullptr) mat = render->material();
}

bool MaterialPropertyToShader::HasProperty(const std::string& name) const {
  const Engine::Material* m = mat.Get();
  return m != nullptr && m->HasProperty(name);
}

void MaterialPropertyToShader::SetFloat(const std::string& name, float value) {
  Set(name, false, Engine::Color{value, 0, 0, 0});
}

void MaterialPropertyToShader::SetColor(const std::string& name, const Engine::Color& colour) {
  Set(name, true, colour);
}

void MaterialPropertyToShader::SetColor(const std::string& name, float r, float g, float b, float a) {
  Set(name, true, Engine::Color{r, g, b, a});
}

void MaterialPropertyToShader::Clear() { mpb.clear(); }

void MaterialPropertyToShader::Set(const std::string& name, bool isColor, const Engine::Color& value) {
  // A dead renderer or an unknown property makes the write a silent no-op. HasProperty also proves
  // that `mat` isn't null, which the dereferences here and in Apply rely on.
  if (!CheckRender() || !HasProperty(name)) return;
  const int id = Engine::Shader::PropertyToID(name);
  // This must precede Apply, which overwrites the value. If the material holds 0.2, setting 0.8
  // saves 0.2; setting 0.5 later finds the entry and leaves 0.2 saved.
  if (FindId(original_, id) == original_.end()) original_.push_back(Read(*mat, id, isColor));
  if (auto it = FindId(mpb, id); it != mpb.end())
    *it = Value{id, isColor, value};
  else
    mpb.push_back(Value{id, isColor, value});
  Apply();
}

void MaterialPropertyToShader::Apply() {
  Engine::Material& m = *mat;
  // After one property was set, Clear was called and a second one was set, `mpb` holds just the
  // second: the first gets its original back here, and the second is written below.
  for (const Value& o : original_)
    if (FindId(mpb, o.id) == mpb.end()) Write(m, o);
  for (const Value& v : mpb) Write(m, v);
}

MaterialPropertyToShader::Value MaterialPropertyToShader::Read(const Engine::Material& material, int id,
                                                               bool isColor) {
  if (isColor) return {id, true, material.GetColor(id)};
  return {id, false, Engine::Color{material.GetFloat(id), 0, 0, 0}};
}

void MaterialPropertyToShader::Write(Engine::Material& material, const Value& v) {
  if (v.isColor)
    material.SetColor(v.id, v.value);
  else
    material.SetFloat(v.id, v.value.r);
}

void MaterialPropertyToShader::Bind(Reflect::ClassBuilder<MaterialPropertyToShader>& b) {
  using Self = MaterialPropertyToShader;
  using Engine::Color;
  // The casts further down choose between the SetColor overloads, and the alpha default is
  // repeated there because a member pointer carries no default arguments.
  b.Constructor<Engine::Renderer*>({"render"})
      .Method("CheckRender", &Self::CheckRender)
      .Method("HasProperty", &Self::HasProperty, {"name"})
      .Method("SetFloat", &Self::SetFloat, {"name", "value"})
      .Method("SetColor", static_cast<void (Self::*)(const std::string&, const Color&)>(&Self::SetColor),
              {"name", "colour"})
      .Method("SetColor",
              static_cast<void (Self::*)(const std::string&, float, float, float, float)>(&Self::SetColor),
              {"name", "r", "g", "b", {"a", 1.0f}})
      .Method("Clear", &Self::Clear);
}

}  // namespace Game::Runtime
