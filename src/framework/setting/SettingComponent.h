#pragma once
// The persistent settings, kept in "GameFrameworkSetting.json" in the
// application's persistent data folder (format: see SettingManager). Loaded
// when the component awakes; Save writes them; changes not saved yet are saved
// when the component is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameFrameworkComponent.h"
#include "framework/setting/SettingManager.h"

namespace Framework {

class SettingComponent : public GameFrameworkComponent {
  REFLECT_CLASS(SettingComponent, GameFrameworkComponent)

 public:
  static constexpr const char* kFileName = "GameFrameworkSetting.json";

  std::size_t Count() const { return Manager().Count(); }
  std::vector<std::string> GetAllSettingNames() const { return Manager().GetAllSettingNames(); }
  bool Save() { return Manager().Save(); }
  bool HasSetting(const std::string& name) const { return Manager().HasSetting(name); }
  bool RemoveSetting(const std::string& name) { return Manager().RemoveSetting(name); }
  void RemoveAllSettings() { Manager().RemoveAllSettings(); }

  bool GetBool(const std::string& name, bool defaultValue = false) const { return Manager().GetBool(name, defaultValue); }
  void SetBool(const std::string& name, bool value) { Manager().SetBool(name, value); }
  int GetInt(const std::string& name, int defaultValue = 0) const { return Manager().GetInt(name, defaultValue); }
  void SetInt(const std::string& name, int value) { Manager().SetInt(name, value); }
  float GetFloat(const std::string& name, float defaultValue = 0) const {
    return Manager().GetFloat(name, defaultValue);
  }
  void SetFloat(const std::string& name, float value) { Manager().SetFloat(name, value); }
  std::string GetString(const std::string& name, const std::string& defaultValue = "") const {
    return Manager().GetString(name, defaultValue);
  }
  void SetString(const std::string& name, const std::string& value) { Manager().SetString(name, value); }

  static void Bind(Reflect::ClassBuilder<SettingComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Throws before the component has awoken.
  SettingManager& Manager() const;

  std::unique_ptr<SettingManager> manager_;
};

}  // namespace Framework
