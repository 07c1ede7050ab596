/*
 * Turns a relative asset name into an object owned by one process-wide cache. A load first drops
 * names that SafePath refuses, then answers from the cache, and on a miss looks for a file below
 * the root, reads it whole and gives the text to the reader picked by its extension. Returned
 * pointers stay owned here and die with the cache, which changing the root also empties.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/device/Application.h"
#include "engine/files/SafePath.h"
#include "engine/log/Debug.h"
#include "engine/resources/TextAsset.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct AssetKind {
  std::string extension;
  Resources::AssetReader read;
};

struct Cache {
  std::string root;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
  std::vector<AssetKind> kinds;
};

// Allocated once and not deleted, so the cache can still be used while other static objects are
// being destroyed at exit.
Cache& cache() {
  static auto* c = new Cache();
  return *c;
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

// Tried after the added kinds.
constexpr const char* kTextExtensions[] = {".json", ".txt", ".bytes"};

const AssetKind* kindOf(const std::string& extension) {
  for (const AssetKind& kind : cache().kinds)
    if (kind.extension == extension) return &kind;
  return nullptr;
}

bool isText(const std::string& extension) {
  for (const char* text : kTextExtensions)
    if (extension == text) return true;
  return false;
}

std::vector<std::string> extensionsToTry() {
  std::vector<std::string> out;
  for (const AssetKind& kind : cache().kinds) out.push_back(kind.extension);
  for (const char* text : kTextExtensions) out.emplace_back(text);
  return out;
}

std::unique_ptr<Object> make(const fs::path& file, const std::string& name) {
  std::string text;
  if (!readFile(file, text)) return nullptr;
  std::string ext = file.extension().string();
  // Added kinds are asked before the text fallback, so a kind added for ".json" takes those files
  // away from TextAsset.
  if (const AssetKind* kind = kindOf(ext)) return kind->read(text, name);
  // A TextAsset is named by the bare stem: "UI/notes.txt" becomes "notes", while a kind's reader
  // receives the name as it was requested.
  if (isText(ext)) return std::make_unique<TextAsset>(file.stem().string(), Reflect::Bytes(text.begin(), text.end()));
  Debug::LogWarning("Resources.Load: " + name + ": no asset kind for files of type '" + ext + "'");
  return nullptr;
}

}  // namespace

void Resources::AddAssetKind(std::string extension, AssetReader read) {
  for (AssetKind& kind : cache().kinds)
    if (kind.extension == extension) {
      // Replacing the reader in place keeps the extension's position in the search order.
      kind.read = read;
      return;
    }
  cache().kinds.push_back({std::move(extension), read});
}

void Resources::SetRoot(std::string folder) {
  // Cache keys are relative to the root, so entries from the old folder would otherwise answer for
  // files of the new one.
  UnloadAll();
  cache().root = std::move(folder);
}

std::string Resources::root() {
  return cache().root.empty() ? (fs::path(Application::dataPath()) / "resources").string() : cache().root;
}

Object* Resources::Load(std::string_view name) {
  if (std::string_view why = SafePath::Refusal(name); !why.empty()) {
    Debug::LogError("Resources.Load: '" + SafePath::Shown(name) + "' is not a relative asset name (" + std::string(why) + ")");
    return nullptr;
  }
  Cache& c = cache();
  // The key is the name as requested: "notes" and "notes.txt" may come from one file yet give two
  // separate objects.
  if (auto it = c.assets.find(name); it != c.assets.end()) return it->second.get();
  fs::path base = fs::path(root()) / std::string(name);
  std::unique_ptr<Object> asset;
  std::error_code ec;
  // A dot in the name need not be a file type: if "level.1" is no file itself, the search goes on
  // with "level.1.json" and the like.
  if (base.has_extension() && fs::is_regular_file(base, ec)) {
    asset = make(base, std::string(name));
  } else {
    for (const std::string& ext : extensionsToTry()) {
      fs::path file = base;
      file += ext;
      if (fs::is_regular_file(file, ec)) {
        asset = make(file, std::string(name));
        // The first file found decides, even when it yields no asset; later extensions are not
        // tried.
        break;
      }
    }
  }
  // Failures are not cached, so a file added later is found by the next call.
  if (!asset) return nullptr;
  Object* loaded = asset.get();
  c.assets.emplace(std::string(name), std::move(asset));
  return loaded;
}

bool Resources::ReadText(std::string_view name, std::string& out) {
  if (std::string_view why = SafePath::Refusal(name); !why.empty()) {
    Debug::LogError("Resources: '" + SafePath::Shown(name) + "' is not a relative asset name (" + std::string(why) + ")");
    return false;
  }
  return readFile(fs::path(root()) / std::string(name), out);
}

void Resources::UnloadAll() { cache().assets.clear(); }

void Resources::Bind(Reflect::ClassBuilder<Resources>& b) {
  b.StaticMethod("Load", +[](std::string_view name) { return Resources::Load(name); }, {"name"});
}

}  // namespace Engine
