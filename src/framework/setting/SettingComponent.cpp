/*
 * Ties a SettingManager to the component's life: Awake creates it and loads the file, the
 * accessors reach it through Manager, and OnDestroy writes what is still unsaved.
 */
#include "framework/setting/SettingComponent.h"

#include <filesystem>

#include "engine/device/Application.h"
#include "framework/error/GameFrameworkException.h"

namespace Framework {

void SettingComponent::Awake() {
  GameFrameworkComponent::Awake();
  // The path is built here, when the component awakes, and not in a constructor.
  manager_ = std::make_unique<SettingManager>(std::filesystem::path(Engine::Application::persistentDataPath()) /
                                              kFileName);
  manager_->Load();
}

void SettingComponent::OnDestroy() {
  // The manager is null if the component never awoke, and a clean one is not written again.
  if (manager_ && manager_->IsDirty()) manager_->Save();
  GameFrameworkComponent::OnDestroy();
}

// Turns a call made too early into an exception instead of a null dereference.
SettingManager& SettingComponent::Manager() const {
  if (!manager_) throw GameFrameworkException("Setting component is not awake yet.");
  return *manager_;
}

// Member pointers do not carry C++ default arguments, so the defaults are repeated here and must
// match those in the header.
void SettingComponent::Bind(Reflect::ClassBuilder<SettingComponent>& b) {
  using Self = SettingComponent;
  b.Property("Count", &Self::Count)
      .Method("GetAllSettingNames", &Self::GetAllSettingNames)
      .Method("Save", &Self::Save)
      .Method("HasSetting", &Self::HasSetting, {"settingName"})
      .Method("RemoveSetting", &Self::RemoveSetting, {"settingName"})
      .Method("RemoveAllSettings", &Self::RemoveAllSettings)
      .Method("GetBool", &Self::GetBool, {"settingName", {"defaultValue", false}})
      .Method("SetBool", &Self::SetBool, {"settingName", "value"})
      .Method("GetInt", &Self::GetInt, {"settingName", {"defaultValue", 0}})
      .Method("SetInt", &Self::SetInt, {"settingName", "value"})
      .Method("GetFloat", &Self::GetFloat, {"settingName", {"defaultValue", 0.0f}})
      .Method("SetFloat", &Self::SetFloat, {"settingName", "value"})
      .Method("GetString", &Self::GetString, {"settingName", {"defaultValue", ""}})
      .Method("SetString", &Self::SetString, {"settingName", "value"});
}

}  // namespace Framework
