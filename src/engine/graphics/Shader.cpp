/*
 * Registers shaders by name, stores the global property values and compiles one device program per
 * pass and keyword set. Parse reads a shader and registers it; Find searches that registry and
 * otherwise loads the asset, relying on the load to register it. ProgramFor narrows the enabled
 * keywords to those the shader declares and compiles that variant on first use. PropertyToID gives
 * the integer ids under which both the globals and the uniforms of compiled programs are known.
 */
#include "engine/graphics/Shader.h"

#include <climits>
#include <unordered_map>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/ShaderError.h"
#include "engine/graphics/ShaderReader.h"
#include "engine/graphics/Texture.h"
#include "engine/log/Debug.h"
#include "engine/render/ProgramError.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// The highest possible limit, so no shader is ruled out until one is set.
int globalLod = INT_MAX;

// Holds plain pointers that ~Shader removes. The map is never freed, so shaders destroyed late at
// exit can still take themselves out.
std::unordered_map<std::string, Shader*>& loaded() {
  static auto* shaders = new std::unordered_map<std::string, Shader*>();
  return *shaders;
}

std::unordered_map<std::string, int>& propertyIds() {
  static auto* ids = new std::unordered_map<std::string, int>();
  return *ids;
}

std::unordered_map<int, MaterialValue>& globals() {
  static auto* values = new std::unordered_map<int, MaterialValue>();
  return *values;
}

MaterialValue& global(const std::string& name, MaterialValue::Kind kind) {
  MaterialValue& v = globals()[Shader::PropertyToID(name)];
  // A change of kind starts from a fresh value, so a matrix replaced by a float leaves no old
  // numbers behind.
  if (v.kind != kind) {
    v = MaterialValue{};
    v.kind = kind;
  }
  return v;
}

// The defines go after the #version line; #line keeps the log's line numbers
// those of the asset's source.
std::string withDefines(const std::string& source, const std::vector<std::string>& defines) {
  if (defines.empty()) return source;
  std::size_t end = source.find('\n');
  std::string out = source.substr(0, end) + "\n";
  for (const std::string& d : defines) out += "#define " + d + " 1\n";
  out += "#line 2\n";
  if (end != std::string::npos) out += source.substr(end + 1);
  return out;
}

}  // namespace

Shader::~Shader() {
  // Only the shader that holds the entry may erase it; otherwise a second one of the same name
  // would remove the first.
  if (registered_) loaded().erase(name());
  for (auto& variants : programs_)
    for (auto& [key, program] : variants) Render::RenderDevice::DestroyProgram(program.id);
}

std::unique_ptr<Shader> Shader::Parse(std::string_view text, const std::string& file) {
  std::unique_ptr<Shader> shader = ShaderReader::Read(text, file);
  // One variant map per pass. This must come before Compile, which indexes programs_ by pass.
  shader->programs_.resize(shader->passes_.size());
  if (GraphicsDevice::active())
    for (int pass = 0; pass < shader->passCount(); ++pass) shader->Compile("", {}, pass);
  // emplace keeps an existing entry, so the first living shader of a name is the one Find returns.
  if (loaded().emplace(shader->name(), shader.get()).second) shader->registered_ = true;
  return shader;
}

Shader* Shader::Find(const std::string& name) {
  auto it = loaded().find(name);
  if (it != loaded().end()) return it->second;
  try {
    if (Resources::Load("Shaders/" + name) == nullptr) return nullptr;
  } catch (const AssetFormatError& e) {
    Debug::LogError(std::string("Shader.Find: ") + e.what());
    return nullptr;
  }
  // The registry is searched again because shaders are entered under the name in their own text,
  // which may differ from the asset path. In that case the result is null.
  it = loaded().find(name);
  return it == loaded().end() ? nullptr : it->second;
}

int Shader::PropertyToID(const std::string& name) {
  auto& ids = propertyIds();
  // Ids count up from 1 in order of first use, and emplace leaves the id of a known name alone.
  return ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
  global(name, MaterialValue::Kind::Float).numbers[0] = value;
}

void Shader::SetGlobalInt(const std::string& name, int value) { global(name, MaterialValue::Kind::Int).integer = value; }

void Shader::SetGlobalColor(const std::string& name, const Color& value) {
  auto& n = global(name, MaterialValue::Kind::Color).numbers;
  n[0] = value.r, n[1] = value.g, n[2] = value.b, n[3] = value.a;
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
  auto& n = global(name, MaterialValue::Kind::Vector).numbers;
  n[0] = value.x, n[1] = value.y, n[2] = value.z, n[3] = value.w;
}

void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& value) {
  auto& n = global(name, MaterialValue::Kind::Matrix).numbers;
  // value[c][r] lands at c * 4 + r, so value[3][0] is n[12].
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) n[static_cast<std::size_t>(c * 4 + r)] = value[c][r];
}

void Shader::SetGlobalTexture(const std::string& name, Texture* texture) {
  global(name, MaterialValue::Kind::Texture).texture = texture;
}

float Shader::GetGlobalFloat(const std::string& name) {
  const MaterialValue* v = GlobalValue(PropertyToID(name));
  if (v == nullptr) return 0;
  // An Int global keeps its value in integer, not in numbers, so it is converted. Other kinds give
  // their first number.
  return v->kind == MaterialValue::Kind::Int ? static_cast<float>(v->integer) : v->numbers[0];
}

Color Shader::GetGlobalColor(const std::string& name) {
  const MaterialValue* v = GlobalValue(PropertyToID(name));
  // The kind is not checked: a float global of 2 reads as (2, 0, 0, 0).
  return v == nullptr ? Color::clear() : Color{v->numbers[0], v->numbers[1], v->numbers[2], v->numbers[3]};
}

Texture* Shader::GetGlobalTexture(const std::string& name) {
  const MaterialValue* v = GlobalValue(PropertyToID(name));
  return v == nullptr ? nullptr : v->texture.Get();
}

// The pointer stays usable while other globals are added, since unordered_map does not move its
// elements, but a later SetGlobal call on the same name changes what it points to.
const MaterialValue* Shader::GlobalValue(int id) {
  auto it = globals().find(id);
  return it == globals().end() ? nullptr : &it->second;
}

int Shader::globalMaximumLOD() { return globalLod; }
void Shader::SetGlobalMaximumLOD(int lod) { globalLod = lod; }

bool Shader::isSupported() const { return lod_ <= globalLod; }

Shader* Shader::Resolve() {
  Shader* shader = this;
  // A fallback chain that loops ends in nothing rather than hanging.
  for (int depth = 0; shader != nullptr && depth < 8; ++depth) {
    if (shader->isSupported()) return shader;
    shader = shader->fallback_.empty() ? nullptr : Find(shader->fallback_);
  }
  return nullptr;
}

// The program is stored as the last step, so a failed compile throws ShaderError and leaves the
// variant map unchanged.
void Shader::Compile(const std::string& variant, const std::vector<std::string>& defines, int pass) {
  const ShaderPass& p = passes_[static_cast<std::size_t>(pass)];
  Program program;
  try {
    program.id = Render::RenderDevice::CreateProgram(withDefines(p.vertex, defines), withDefines(p.fragment, defines));
  } catch (const Render::ProgramError& e) {
    std::string keywords = variant.empty() ? "" : " with keywords " + variant;
    throw ShaderError("shader '" + name() + "', pass " + std::to_string(pass) + " '" + p.name + "'" + keywords +
                      ": " + e.what());
  }
  for (Render::Uniform& u : Render::RenderDevice::Uniforms(program.id)) {
    // Taken before u is moved from. Keeping the id beside the uniform lets values be looked up by
    // number instead of by name.
    int id = PropertyToID(u.name);
    program.uniforms.emplace_back(std::move(u), id);
  }
  programs_[static_cast<std::size_t>(pass)][variant] = std::move(program);
}

const Shader::Program* Shader::ProgramFor(int pass, const std::vector<std::string>& enabled) {
  if (!GraphicsDevice::active() || pass < 0 || pass >= passCount()) return nullptr;
  std::vector<std::string> defines;
  std::string variant;
  // Walks the shader's own keyword list, so the order of enabled does not matter and unknown
  // keywords are ignored. With keywords A and B, enabled {B, X, A} gives the key "A B"; otherwise
  // one set could be compiled once per ordering.
  for (const std::string& k : keywords_) {
    bool on = false;
    for (const std::string& e : enabled) on = on || e == k;
    if (!on) continue;
    defines.push_back(k);
    variant += (variant.empty() ? "" : " ") + k;
  }
  auto& variants = programs_[static_cast<std::size_t>(pass)];
  auto it = variants.find(variant);
  // A stored program can outlive its device object, so a dead id is compiled again under the same
  // key.
  if (it == variants.end() || !Render::RenderDevice::IsLive(it->second.id)) {
    Compile(variant, defines, pass);
    it = variants.find(variant);
  }
  return &it->second;
}

void Shader::Bind(Reflect::ClassBuilder<Shader>& b) {
  b.StaticMethod("Find", &Shader::Find, {"name"})
      .StaticMethod("PropertyToID", &Shader::PropertyToID, {"name"})
      .StaticMethod("SetGlobalFloat", &Shader::SetGlobalFloat, {"name", "value"})
      .StaticMethod("SetGlobalInt", &Shader::SetGlobalInt, {"name", "value"})
      .StaticMethod("SetGlobalColor", &Shader::SetGlobalColor, {"name", "value"})
      .StaticMethod("SetGlobalVector", &Shader::SetGlobalVector, {"name", "value"})
      .StaticMethod("SetGlobalMatrix", &Shader::SetGlobalMatrix, {"name", "value"})
      .StaticMethod("SetGlobalTexture", &Shader::SetGlobalTexture, {"name", "value"})
      .StaticMethod("GetGlobalFloat", &Shader::GetGlobalFloat, {"name"})
      .StaticMethod("GetGlobalColor", &Shader::GetGlobalColor, {"name"})
      .StaticMethod("GetGlobalTexture", &Shader::GetGlobalTexture, {"name"})
      .StaticProperty("globalMaximumLOD", &Shader::globalMaximumLOD, &Shader::SetGlobalMaximumLOD)
      .Property("maximumLOD", &Shader::maximumLOD)
      .Property("isSupported", &Shader::isSupported)
      .Property("renderQueue", &Shader::renderQueue)
      .Property("passCount", &Shader::passCount);
}

}  // namespace Engine
