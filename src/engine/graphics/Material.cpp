/*
 * Stores property values by id and turns them into device state when something is drawn. SetShader
 * fills in the shader's defaults, the setters overwrite them, and the getters return a neutral
 * value for an id that has no entry. SetPass joins it all: it resolves the shader, picks the
 * program for the pass and keywords, and uploads each uniform from the material, the shader
 * globals or a built-in texture. Materials created by scripts are also held in an owning list,
 * from which DestroyNow removes them.
 */
#include "engine/graphics/Material.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/graphics/GL.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderError.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

// Looked up during static initialisation, so PropertyToID must not rely on globals of other source
// files having been built already.
const int kMainTex = Shader::PropertyToID("_MainTex");
const int kColor = Shader::PropertyToID("_Color");
const int kMvp = Shader::PropertyToID("MATRIX_MVP");

// Any name other than black or gray gives white, so a sampler is not left without a texture.
Texture* builtinTexture(const std::string& name) {
  if (name == "black") return Texture2D::blackTexture();
  if (name == "gray") return Texture2D::grayTexture();
  return Texture2D::whiteTexture();
}

// Materials that scripts make: the engine owns them until Object.Destroy, as
// it owns loaded assets, so a script's handle stays valid between frames.
std::vector<std::unique_ptr<Material>>& scriptMade() {
  static auto* made = new std::vector<std::unique_ptr<Material>>();
  return *made;
}

// The raw pointer stays valid as the list grows, because the vector moves the unique_ptrs and not
// the materials.
Material* makeForScript(Shader* shader) { return scriptMade().emplace_back(std::make_unique<Material>(shader)).get(); }

}  // namespace

void Material::DestroyNow() {
  auto& made = scriptMade();
  auto it = std::find_if(made.begin(), made.end(), [this](const auto& m) { return m.get() == this; });
  if (it == made.end()) return Object::DestroyNow();
  // Ownership moves to a local so that the list is already consistent when the material is
  // deleted. The deletion happens as this method returns, so nothing may use members after this
  // point.
  std::unique_ptr<Material> owned = std::move(*it);
  made.erase(it);
}

Material::Material(Shader* shader) {
  if (shader != nullptr) SetName(shader->name());
  SetShader(shader);
}

// The copy starts with reportedFailure_ false and so logs its own first failure. It is not entered
// in the script-made list; whoever makes the copy owns it.
Material::Material(const Material& other)
    : Object(other.name()),
      shader_(other.shader_),
      values_(other.values_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

void Material::SetShader(Shader* shader) {
  shader_ = shader;
  if (shader == nullptr) return;
  // emplace leaves existing entries alone: a _Color set to red stays red even if the new shader's
  // default is white. Defaults taken from an earlier shader count as existing entries too.
  for (const ShaderProperty& p : shader->properties()) values_.emplace(p.id, p.value);
}

int Material::renderQueue() const {
  // Negative means unset; without a shader the queue is 2000.
  if (renderQueue_ >= 0) return renderQueue_;
  Shader* s = shader();
  return s == nullptr ? 2000 : s->renderQueue();
}

// Out-of-range values are clamped, not refused: -7 becomes -1, which returns to the shader's
// queue, and 6000 becomes 5000.
void Material::SetRenderQueue(int queue) { renderQueue_ = std::clamp(queue, -1, 5000); }

int Material::passCount() const {
  Shader* s = shader();
  return s == nullptr ? 0 : s->passCount();
}

const MaterialValue* Material::Find(int id) const {
  auto it = values_.find(id);
  return it == values_.end() ? nullptr : &it->second;
}

// Creates the entry or reuses it, changing only its kind. The caller must write the matching
// field, since the others keep what they held.
MaterialValue& Material::Slot(int id, MaterialValue::Kind kind) {
  MaterialValue& v = values_[id];
  v.kind = kind;
  return v;
}

void Material::SetFloat(int id, float value) { Slot(id, MaterialValue::Kind::Float).numbers[0] = value; }

float Material::GetFloat(int id) const {
  const MaterialValue* v = Find(id);
  if (v == nullptr) return 0;
  // Numbers convert between the two kinds on reading: an Int 3 reads as 3.0 here, and GetInt
  // truncates a Float 2.9 to 2.
  return v->kind == MaterialValue::Kind::Int ? static_cast<float>(v->integer) : v->numbers[0];
}

void Material::SetInt(int id, int value) { Slot(id, MaterialValue::Kind::Int).integer = value; }

int Material::GetInt(int id) const {
  const MaterialValue* v = Find(id);
  if (v == nullptr) return 0;
  return v->kind == MaterialValue::Kind::Int ? v->integer : static_cast<int>(v->numbers[0]);
}

void Material::SetColor(int id, const Color& value) {
  auto& n = Slot(id, MaterialValue::Kind::Color).numbers;
  n[0] = value.r, n[1] = value.g, n[2] = value.b, n[3] = value.a;
}

Color Material::GetColor(int id) const {
  const MaterialValue* v = Find(id);
  if (v == nullptr) return Color::clear();
  // Colours and vectors share the first four numbers, so a value set as one can be read as the
  // other, with r, g, b, a as x, y, z, w.
  return {v->numbers[0], v->numbers[1], v->numbers[2], v->numbers[3]};
}

void Material::SetVector(int id, const Vector4& value) {
  auto& n = Slot(id, MaterialValue::Kind::Vector).numbers;
  std::copy_n(glm::value_ptr(value), 4, n.begin());
}

Vector4 Material::GetVector(int id) const {
  const MaterialValue* v = Find(id);
  if (v == nullptr) return Vector4(0);
  return {v->numbers[0], v->numbers[1], v->numbers[2], v->numbers[3]};
}

void Material::SetMatrix(int id, const Matrix4x4& value) {
  // Stored in glm's own column-major order, which GetMatrix and the uniform upload read back
  // unchanged.
  std::copy_n(glm::value_ptr(value), 16, Slot(id, MaterialValue::Kind::Matrix).numbers.begin());
}

Matrix4x4 Material::GetMatrix(int id) const {
  const MaterialValue* v = Find(id);
  // An unset matrix reads as the identity, not as zeros.
  return v == nullptr ? Matrix4x4(1) : glm::make_mat4(v->numbers.data());
}

void Material::SetTexture(int id, Texture* texture) {
  MaterialValue& v = values_[id];
  // Slot is not used here: an entry of another kind is reset completely, while one that already
  // holds a texture keeps its defaultTexture. Setting null therefore makes SetPass fall back to
  // that named default.
  if (v.kind != MaterialValue::Kind::Texture) {
    v = MaterialValue{};
    v.kind = MaterialValue::Kind::Texture;
  }
  v.texture = texture;
}

Texture* Material::GetTexture(int id) const {
  const MaterialValue* v = Find(id);
  return v == nullptr ? nullptr : v->texture.Get();
}

Texture* Material::mainTexture() const { return GetTexture(kMainTex); }
void Material::SetMainTexture(Texture* texture) { SetTexture(kMainTex, texture); }
Color Material::color() const { return GetColor(kColor); }
void Material::SetColor(const Color& value) { SetColor(kColor, value); }

void Material::EnableKeyword(const std::string& keyword) {
  // Keeps the list free of duplicates, in the order the keywords were enabled.
  if (!IsKeywordEnabled(keyword)) keywords_.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) { std::erase(keywords_, keyword); }

bool Material::IsKeywordEnabled(const std::string& keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::SetPass(int pass, const Matrix4x4& objectToClip) {
  Shader* chosen = shader() == nullptr ? nullptr : shader()->Resolve();
  // The pass is checked against the resolved shader, since that is the one whose program and state
  // are used below.
  if (chosen == nullptr || pass < 0 || pass >= chosen->passCount()) return false;
  const Shader::Program* program = nullptr;
  try {
    program = chosen->ProgramFor(pass, keywords_);
  } catch (const ShaderError& e) {
    // A broken variant would otherwise log on each draw; after the first report this material
    // fails silently.
    if (!reportedFailure_) Debug::LogError(e.what());
    reportedFailure_ = true;
    return false;
  }
  if (program == nullptr) return false;
  // A copy, so that flipping the cull side does not alter the shader's own pass. Back and Front
  // swap, and Off stays Off.
  Render::PassState state = chosen->pass(pass).state;
  if (GL::invertCulling() && state.cull != Render::PassState::Cull::Off)
    state.cull = state.cull == Render::PassState::Cull::Back ? Render::PassState::Cull::Front
                                                             : Render::PassState::Cull::Back;
  // Must precede the uploads, because OpenGL sets uniforms on the program in use.
  Render::RenderDevice::UseProgram(program->id, state);
  int unit = 0;
  for (const auto& [uniform, id] : program->uniforms) {
    // The matrix comes from the argument; a value stored under this id is not consulted.
    if (id == kMvp) {
      Render::RenderDevice::SetUniform(uniform, glm::value_ptr(objectToClip));
      continue;
    }
    const MaterialValue* v = Find(id);
    // The material's own value wins, and a global serves only ids the material lacks.
    if (v == nullptr) v = Shader::GlobalValue(id);
    if (uniform.kind == Render::Uniform::Kind::Sampler2D) {
      Texture* texture = v == nullptr ? nullptr : v->texture.Get();
      // With no value at all the sampler gets white; a value without a texture gets the default it
      // names.
      if (texture == nullptr) texture = builtinTexture(v == nullptr ? "white" : v->defaultTexture);
      Render::RenderDevice::BindTexture(unit, texture->NativeTexture());
      // Only samplers take up units, so three of them get 0, 1 and 2 whatever other uniforms lie
      // between.
      Render::RenderDevice::SetUniform(uniform, unit++);
    } else if (v == nullptr) {
      // Neither the material nor the globals know this id, so nothing is uploaded for it.
      continue;
    } else if (uniform.kind == Render::Uniform::Kind::Int) {
      // An integer uniform accepts either kind, and a Float 1.7 is truncated to 1.
      Render::RenderDevice::SetUniform(uniform, v->kind == MaterialValue::Kind::Int ? v->integer
                                                                                    : static_cast<int>(v->numbers[0]));
    } else {
      Render::RenderDevice::SetUniform(uniform, v->numbers.data());
    }
  }
  return true;
}

namespace {

// Picks the overload that takes the property's name.
template <class Signature>
constexpr Signature Material::*byName(Signature Material::*f) {
  // Naming the full signature lets the compiler tell the overloads by name from those by id, and
  // the const ones from the rest.
  return f;
}

}  // namespace

void Material::Bind(Reflect::ClassBuilder<Material>& b) {
  using S = const std::string&;
  // Goes through makeForScript, so that the new material is in the list DestroyNow searches.
  b.Constructor(&makeForScript, {"shader"})
      .Property("shader", &Material::shader, &Material::SetShader)
      .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
      .Property("passCount", &Material::passCount)
      .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
      .Property("color", &Material::color, byName<void(const Color&)>(&Material::SetColor))
      .Property("shaderKeywords", &Material::shaderKeywords)
      .Method("HasProperty", byName<bool(S) const>(&Material::HasProperty), {"name"})
      .Method("SetFloat", byName<void(S, float)>(&Material::SetFloat), {"name", "value"})
      .Method("GetFloat", byName<float(S) const>(&Material::GetFloat), {"name"})
      .Method("SetInt", byName<void(S, int)>(&Material::SetInt), {"name", "value"})
      .Method("GetInt", byName<int(S) const>(&Material::GetInt), {"name"})
      .Method("SetColor", byName<void(S, const Color&)>(&Material::SetColor), {"name", "value"})
      .Method("GetColor", byName<Color(S) const>(&Material::GetColor), {"name"})
      .Method("SetVector", byName<void(S, const Vector4&)>(&Material::SetVector), {"name", "value"})
      .Method("GetVector", byName<Vector4(S) const>(&Material::GetVector), {"name"})
      .Method("SetMatrix", byName<void(S, const Matrix4x4&)>(&Material::SetMatrix), {"name", "value"})
      .Method("GetMatrix", byName<Matrix4x4(S) const>(&Material::GetMatrix), {"name"})
      .Method("SetTexture", byName<void(S, Texture*)>(&Material::SetTexture), {"name", "value"})
      .Method("GetTexture", byName<Texture*(S) const>(&Material::GetTexture), {"name"})
      .Method("EnableKeyword", &Material::EnableKeyword, {"keyword"})
      .Method("DisableKeyword", &Material::DisableKeyword, {"keyword"})
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled, {"keyword"});
}

}  // namespace Engine
