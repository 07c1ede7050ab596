/*
 * Puts a LocalizationManager behind a scene component, so game code and scripts reach the strings
 * through the component. Parsing, lookup and formatting are all forwarded to the manager, which
 * holds the strings and owns the helper. The component itself adds only the helper's type name and
 * its creation in Awake.
 */
#pragma once
// The localized raw strings (see LocalizationManager for the formatting). Scene
// field "m_LocalizationHelperTypeName": the registered type of the helper that
// parses dictionaries, "Framework.DefaultLocalizationHelper" unless the program
// names its own; created when the component awakes.
#include <any>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/GameFrameworkComponent.h"
#include "framework/localization/LocalizationManager.h"

namespace Framework {

class LocalizationComponent : public GameFrameworkComponent {
  REFLECT_CLASS(LocalizationComponent, GameFrameworkComponent)

 public:
  // Takes ownership and replaces the current helper; a null helper makes the manager throw.
  // Strings already added stay.
  void SetLocalizationHelper(std::unique_ptr<DefaultLocalizationHelper> helper) {
    manager_.SetLocalizationHelper(std::move(helper));
  }
  DefaultLocalizationHelper* GetLocalizationHelper() const { return manager_.GetLocalizationHelper(); }
  bool ParseData(std::string_view text, const std::any& userData = {}) { return manager_.ParseData(text, userData); }

  std::size_t RawStringCount() const { return manager_.RawStringCount(); }
  bool HasRawString(const std::string& key) const { return manager_.HasRawString(key); }
  std::optional<std::string> GetRawString(const std::string& key) const { return manager_.GetRawString(key); }
  bool AddRawString(const std::string& key, const std::string& value) { return manager_.AddRawString(key, value); }
  bool RemoveRawString(const std::string& key) { return manager_.RemoveRawString(key); }
  void RemoveAllRawStrings() { manager_.RemoveAllRawStrings(); }

  std::string GetString(const std::string& key, std::span<const Reflect::Variant> args = {}) const {
    return manager_.GetString(key, args);
  }
  // The constraint leaves a call with only a key to the span form above, whose empty default
  // returns the raw text without formatting.
  template <class... A>
    requires(sizeof...(A) > 0)
  std::string GetString(const std::string& key, const A&... args) const {
    return manager_.GetString(key, args...);
  }

  static void Bind(Reflect::ClassBuilder<LocalizationComponent>& b);

 protected:
  void Awake() override;

 private:
  // Read once, in Awake; a later change does not replace the installed helper.
  std::string m_LocalizationHelperTypeName = "Framework.DefaultLocalizationHelper";
  // The installed helper points back to this member. That address holds because the manager can be
  // neither copied nor moved.
  LocalizationManager manager_;
};

}  // namespace Framework
