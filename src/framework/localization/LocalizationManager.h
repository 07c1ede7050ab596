#pragma once
// Localized raw strings by key and their formatting. GetString with arguments
// fills "{0}", "{1}"... ("{{" and "}}" stand for braces); without arguments it
// gives the raw string as it is. A missing key gives "<NoKey>" + key, a text
// that does not format gives
// "<Error>" + key + "," + text + "," + each argument + "," + the reason.
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/localization/DefaultLocalizationHelper.h"
#include "reflect/Variant.h"

namespace Framework {

class LocalizationManager {
 public:
  LocalizationManager() = default;
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;
  ~LocalizationManager();

  void SetLocalizationHelper(std::unique_ptr<DefaultLocalizationHelper> helper);
  DefaultLocalizationHelper* GetLocalizationHelper() const { return helper_.get(); }
  // Hands the text to the helper; throws when no helper is set.
  bool ParseData(std::string_view text, const std::any& userData = {});

  std::size_t RawStringCount() const { return rawStrings_.size(); }
  bool HasRawString(const std::string& key) const { return rawStrings_.contains(key); }
  std::optional<std::string> GetRawString(const std::string& key) const;
  // False when the key is already present.
  bool AddRawString(const std::string& key, const std::string& value);
  bool RemoveRawString(const std::string& key);
  void RemoveAllRawStrings() { rawStrings_.clear(); }

  std::string GetString(const std::string& key, std::span<const Reflect::Variant> args = {}) const;
  template <class... A>
    requires(sizeof...(A) > 0)
  std::string GetString(const std::string& key, const A&... args) const {
    const Reflect::Variant values[] = {Reflect::Variant(args)...};
    return GetString(key, std::span<const Reflect::Variant>(values));
  }

 private:
  std::unique_ptr<DefaultLocalizationHelper> helper_;
  std::unordered_map<std::string, std::string> rawStrings_;
};

}  // namespace Framework
