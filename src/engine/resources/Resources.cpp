#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneAsset.h"
#include "engine/resources/TextAsset.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Cache {
  std::string root;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
};

Cache& cache() {
  static auto* c = new Cache();
  return *c;
}

// Names come from content and scripts: only plain relative paths may reach the
// file system.
bool safeName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    return false;
  fs::path p{std::string(name)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool readFile(const fs::path& file, std::string& out) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::unique_ptr<Object> make(const fs::path& file, const std::string& name) {
  std::string text;
  if (!readFile(file, text)) return nullptr;
  std::string ext = file.extension().string();
  if (ext == ".prefab") return ObjectTemplate::Parse(text, name);
  if (ext == ".unity") return SceneAsset::Parse(text, name);
  if (ext == ".txt" || ext == ".bytes" || ext == ".json")
    return std::make_unique<TextAsset>(file.stem().string(), Reflect::Bytes(text.begin(), text.end()));
  Debug::LogWarning("Resources.Load: " + name + ": no asset kind for files of type '" + ext + "'");
  return nullptr;
}

}  // namespace

void Resources::SetRoot(std::string folder) {
  UnloadAll();
  cache().root = std::move(folder);
}

std::string Resources::root() {
  return cache().root.empty() ? (fs::path(Application::dataPath()) / "resources").string() : cache().root;
}

Object* Resources::Load(std::string_view name) {
  if (!safeName(name)) {
    Debug::LogError("Resources.Load: '" + std::string(name) + "' is not a relative asset name");
    return nullptr;
  }
  Cache& c = cache();
  if (auto it = c.assets.find(name); it != c.assets.end()) return it->second.get();
  fs::path base = fs::path(root()) / std::string(name);
  std::unique_ptr<Object> asset;
  std::error_code ec;
  if (base.has_extension() && fs::is_regular_file(base, ec)) {
    asset = make(base, std::string(name));
  } else {
    for (const char* ext : {".prefab", ".unity", ".json", ".txt", ".bytes"}) {
      fs::path file = base;
      file += ext;
      if (fs::is_regular_file(file, ec)) {
        asset = make(file, std::string(name));
        break;
      }
    }
  }
  if (!asset) return nullptr;
  Object* loaded = asset.get();
  c.assets.emplace(std::string(name), std::move(asset));
  return loaded;
}

bool Resources::ReadText(std::string_view name, std::string& out) {
  if (!safeName(name)) {
    Debug::LogError("Resources: '" + std::string(name) + "' is not a relative asset name");
    return false;
  }
  return readFile(fs::path(root()) / std::string(name), out);
}

void Resources::UnloadAll() { cache().assets.clear(); }

void Resources::Bind(Reflect::ClassBuilder<Resources>& b) {
  b.StaticMethod("Load", +[](std::string_view name) { return Resources::Load(name); }, {"name"});
}

}  // namespace Engine
