#include "engine/graphics/Shader.h"

#include <climits>
#include <unordered_map>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/ShaderError.h"
#include "engine/graphics/ShaderReader.h"
#include "engine/log/Debug.h"
#include "engine/render/ProgramError.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

int globalLod = INT_MAX;

std::unordered_map<std::string, Shader*>& loaded() {
  static auto* shaders = new std::unordered_map<std::string, Shader*>();
  return *shaders;
}

std::unordered_map<std::string, int>& propertyIds() {
  static auto* ids = new std::unordered_map<std::string, int>();
  return *ids;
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
  if (registered_) loaded().erase(name());
  for (auto& variants : programs_)
    for (auto& [key, program] : variants) Render::RenderDevice::DestroyProgram(program.id);
}

std::unique_ptr<Shader> Shader::Parse(std::string_view text, const std::string& file) {
  std::unique_ptr<Shader> shader = ShaderReader::Read(text, file);
  shader->programs_.resize(shader->passes_.size());
  if (GraphicsDevice::active())
    for (int pass = 0; pass < shader->passCount(); ++pass) shader->Compile("", {}, pass);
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
  it = loaded().find(name);
  return it == loaded().end() ? nullptr : it->second;
}

int Shader::PropertyToID(const std::string& name) {
  auto& ids = propertyIds();
  return ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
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
    int id = PropertyToID(u.name);
    program.uniforms.emplace_back(std::move(u), id);
  }
  programs_[static_cast<std::size_t>(pass)][variant] = std::move(program);
}

const Shader::Program* Shader::ProgramFor(int pass, const std::vector<std::string>& enabled) {
  if (!GraphicsDevice::active() || pass < 0 || pass >= passCount()) return nullptr;
  std::vector<std::string> defines;
  std::string variant;
  for (const std::string& k : keywords_) {
    bool on = false;
    for (const std::string& e : enabled) on = on || e == k;
    if (!on) continue;
    defines.push_back(k);
    variant += (variant.empty() ? "" : " ") + k;
  }
  auto& variants = programs_[static_cast<std::size_t>(pass)];
  auto it = variants.find(variant);
  if (it == variants.end() || !Render::RenderDevice::IsLive(it->second.id)) {
    Compile(variant, defines, pass);
    it = variants.find(variant);
  }
  return &it->second;
}

void Shader::Bind(Reflect::ClassBuilder<Shader>& b) {
  b.StaticMethod("Find", &Shader::Find)
      .StaticMethod("PropertyToID", &Shader::PropertyToID)
      .StaticProperty("globalMaximumLOD", &Shader::globalMaximumLOD, &Shader::SetGlobalMaximumLOD)
      .Property("maximumLOD", &Shader::maximumLOD)
      .Property("isSupported", &Shader::isSupported)
      .Property("renderQueue", &Shader::renderQueue)
      .Property("passCount", &Shader::passCount);
}

}  // namespace Engine
