/*
 * Keeps the settings in a map in memory and touches the disk only when Load or Save is called.
 * Load builds a complete new map before it replaces the current one, and hands content it cannot
 * accept to SetAside. The typed getters go through Find, which checks the stored kind; the setters
 * go through Set, which marks the settings as changed. When SetAside cannot move a bad file away,
 * it raises a flag that makes Save refuse to write.
 */
#include "framework/setting/SettingManager.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/files/AtomicFile.h"
#include "engine/files/FileError.h"
#include "engine/log/Debug.h"
#include "framework/error/GameFrameworkException.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"

namespace Framework {
namespace {

// Anything outside these four kinds, such as a nested map, makes Load reject the whole file.
bool isSettingValue(const Reflect::Variant& v) {
  switch (v.Kind()) {
    case Reflect::VariantKind::Bool:
    case Reflect::VariantKind::Int:
    case Reflect::VariantKind::Float:
    case Reflect::VariantKind::String: return true;
    default: return false;
  }
}

// Appends without a path separator: "a.json" with ".corrupt" gives "a.json.corrupt" in the same
// directory.
std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

}  // namespace

bool SettingManager::Load() {
  std::error_code ec;
  // A missing file is no error: the settings become empty and there is nothing to save.
  if (!std::filesystem::exists(file_, ec)) {
    settings_.clear();
    dirty_ = false;
    return true;
  }
  std::ifstream in(file_, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // A stream that did not open yields an empty text, so this test must come before the parse;
  // otherwise an unreadable file would be set aside as corrupt. The settings in memory stay as
  // they were.
  if (!in.is_open() || in.bad()) {
    Engine::Debug::LogError("Setting file '" + file_.string() + "' can not be read.");
    return false;
  }
  Reflect::Variant tree;
  try {
    tree = Reflect::Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    return SetAside(e.what());
  }
  if (tree.Kind() != Reflect::VariantKind::Map) return SetAside("an object expected, got " + tree.KindName());
  std::map<std::string, Reflect::Variant> loaded;
  for (const auto& [name, value] : tree.AsMap()) {
    // One bad member rejects everything: with {"A": 1, "B": {}} the value of A is not kept either,
    // because loaded is dropped and SetAside empties the settings.
    if (!isSettingValue(value)) return SetAside("setting '" + name + "' holds " + value.KindName());
    loaded[name] = value;
  }
  settings_ = std::move(loaded);
  dirty_ = false;
  return true;
}

bool SettingManager::SetAside(const std::string& reason) {
  settings_.clear();
  dirty_ = false;
  std::filesystem::path aside = withSuffix(file_, ".corrupt");
  std::error_code ec;
  // An earlier ".corrupt" file is replaced by the rename. The error_code form reports failure
  // through ec instead of throwing.
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    // Nothing in the class lowers this flag again, so Save keeps refusing for as long as this
    // manager exists.
    keepFile_ = true;
    Engine::Debug::LogError("Setting file '" + file_.string() + "' is corrupt (" + reason +
                            ") and could not be moved aside (" + ec.message() +
                            "); it is kept and settings will not be saved over it.");
  } else {
    Engine::Debug::LogError("Setting file '" + file_.string() + "' is corrupt (" + reason + "); it was moved to '" +
                            aside.string() + "' and the settings start empty.");
  }
  return false;
}

bool SettingManager::Save() {
  if (keepFile_) {
    Engine::Debug::LogError("Setting file '" + file_.string() + "' is corrupt and kept; settings are not saved.");
    return false;
  }
  Reflect::VariantMap map(settings_.begin(), settings_.end());
  std::string text = Reflect::Json::Write(Reflect::Variant(std::move(map)), true);
  try {
    Engine::AtomicFile::Write(file_, text);
  } catch (const Engine::FileError& e) {
    Engine::Debug::LogError("Setting file '" + file_.string() + "' can not be saved (" + e.what() + ").");
    return false;
  }
  // Reached only after a successful write, so after a failed Save the settings still count as
  // changed if they did before.
  dirty_ = false;
  return true;
}

std::vector<std::string> SettingManager::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(settings_.size());
  for (const auto& [name, value] : settings_) names.push_back(name);
  return names;
}

bool SettingManager::RemoveSetting(const std::string& name) {
  if (settings_.erase(name) == 0) return false;
  dirty_ = true;
  return true;
}

void SettingManager::RemoveAllSettings() {
  if (settings_.empty()) return;
  settings_.clear();
  dirty_ = true;
}

// Returns a pointer into the map, valid only until that entry is removed or the map is replaced,
// so the getters read it at once. A missing name is silent, a wrong kind logs a warning. The
// widening goes one way: a stored 1 satisfies GetFloat, but a stored 0.5 does not satisfy GetInt.
const Reflect::Variant* SettingManager::Find(const std::string& name, Reflect::VariantKind kind,
                                             const char* kindName) const {
  auto it = settings_.find(name);
  if (it == settings_.end()) return nullptr;
  Reflect::VariantKind held = it->second.Kind();
  if (held == kind || (kind == Reflect::VariantKind::Float && held == Reflect::VariantKind::Int)) return &it->second;
  Engine::Debug::LogWarning("Setting '" + name + "' holds " + it->second.KindName() + ", not " + kindName +
                            "; the default is used.");
  return nullptr;
}

// Replaces a value of any kind, and marks the settings as changed even when the new value equals
// the old.
void SettingManager::Set(const std::string& name, Reflect::Variant value) {
  settings_[name] = std::move(value);
  dirty_ = true;
}

bool SettingManager::GetBool(const std::string& name, bool defaultValue) const {
  const Reflect::Variant* v = Find(name, Reflect::VariantKind::Bool, "a boolean");
  return v ? v->AsBool() : defaultValue;
}

void SettingManager::SetBool(const std::string& name, bool value) { Set(name, value); }

int SettingManager::GetInt(const std::string& name, int defaultValue) const {
  const Reflect::Variant* v = Find(name, Reflect::VariantKind::Int, "an integer");
  if (v == nullptr) return defaultValue;
  std::int64_t i = v->AsInt();
  // The stored integer has 64 bits: 3000000000 exceeds the int maximum of 2147483647, so it gives
  // the default rather than a wrapped number.
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
    Engine::Debug::LogWarning("Setting '" + name + "' holds " + std::to_string(i) +
                              ", out of the 32-bit range; the default is used.");
    return defaultValue;
  }
  return static_cast<int>(i);
}

void SettingManager::SetInt(const std::string& name, int value) { Set(name, value); }

float SettingManager::GetFloat(const std::string& name, float defaultValue) const {
  const Reflect::Variant* v = Find(name, Reflect::VariantKind::Float, "a number");
  return v ? static_cast<float>(v->AsFloat()) : defaultValue;
}

// JSON has no form for them: the file would not load again.
void SettingManager::SetFloat(const std::string& name, float value) {
  // Throws before Set is called, so the former value stays.
  if (!std::isfinite(value))
    throw GameFrameworkException("Setting '" + name + "' can not hold " + std::to_string(value) + ".");
  Set(name, value);
}

std::string SettingManager::GetString(const std::string& name, const std::string& defaultValue) const {
  const Reflect::Variant* v = Find(name, Reflect::VariantKind::String, "a string");
  return v ? v->AsString() : defaultValue;
}

void SettingManager::SetString(const std::string& name, const std::string& value) { Set(name, value); }

}  // namespace Framework
