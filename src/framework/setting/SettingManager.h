#pragma once
// Persistent settings by name, kept in one JSON file: an object whose members
// are the settings, each a boolean, an integer, a number or a string, e.g.
//   {"SkipForceUpdateApp": true, "Volume": 0.5, "Language": "zh"}
// Save writes a temporary file beside it and renames it into place, so the
// file is always either the old or the new one. A file that does not parse is
// moved aside to "<file>.corrupt" and reported; the settings then start empty.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reflect/Variant.h"

namespace Framework {

class SettingManager {
 public:
  explicit SettingManager(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& FilePath() const { return file_; }
  // False, with an error in the log, when the file exists but cannot be used.
  bool Load();
  // False, with an error in the log, when the file could not be written; the
  // previous file is then left as it was.
  bool Save();
  // Changed since the last Load or Save.
  bool IsDirty() const { return dirty_; }

  std::size_t Count() const { return settings_.size(); }
  std::vector<std::string> GetAllSettingNames() const;
  bool HasSetting(const std::string& name) const { return settings_.contains(name); }
  bool RemoveSetting(const std::string& name);
  void RemoveAllSettings();

  // A setting that is missing, or holds another kind of value (reported as a
  // warning), reads as the default. An integer reads as a number too.
  bool GetBool(const std::string& name, bool defaultValue = false) const;
  void SetBool(const std::string& name, bool value);
  int GetInt(const std::string& name, int defaultValue = 0) const;
  void SetInt(const std::string& name, int value);
  float GetFloat(const std::string& name, float defaultValue = 0) const;
  // Not-a-number and the infinities are refused.
  void SetFloat(const std::string& name, float value);
  std::string GetString(const std::string& name, const std::string& defaultValue = "") const;
  void SetString(const std::string& name, const std::string& value);

 private:
  const Reflect::Variant* Find(const std::string& name, Reflect::VariantKind kind, const char* kindName) const;
  void Set(const std::string& name, Reflect::Variant value);
  bool SetAside(const std::string& reason);

  std::filesystem::path file_;
  std::map<std::string, Reflect::Variant> settings_;
  bool dirty_ = false;
  // Set when a corrupt file could not be moved aside: saving would destroy it.
  bool keepFile_ = false;
};

}  // namespace Framework
