#include "framework/setting/SettingComponent.h"

#include <filesystem>

#include "engine/device/Application.h"
#include "engine/core/FreeBinding.h"
#include "framework/core/GameFrameworkException.h"

namespace Framework {

void SettingComponent::Awake() {
  GameFrameworkComponent::Awake();
  manager_ = std::make_unique<SettingManager>(std::filesystem::path(Engine::Application::persistentDataPath()) /
                                              kFileName);
  manager_->Load();
}

void SettingComponent::OnDestroy() {
  if (manager_ && manager_->IsDirty()) manager_->Save();
  GameFrameworkComponent::OnDestroy();
}

SettingManager& SettingComponent::Manager() const {
  if (!manager_) throw GameFrameworkException("Setting component is not awake yet.");
  return *manager_;
}

// Scripts may leave the default out, as C++ callers do.
void SettingComponent::Bind(Reflect::ClassBuilder<SettingComponent>& b) {
  using Self = SettingComponent;
  b.Property("Count", &Self::Count)
      .Method("GetAllSettingNames", &Self::GetAllSettingNames)
      .Method("Save", &Self::Save)
      .Method("HasSetting", &Self::HasSetting)
      .Method("RemoveSetting", &Self::RemoveSetting)
      .Method("RemoveAllSettings", &Self::RemoveAllSettings)
      .Method("GetBool", &Self::GetBool)
      .Method("SetBool", &Self::SetBool)
      .Method("GetInt", &Self::GetInt)
      .Method("SetInt", &Self::SetInt)
      .Method("GetFloat", &Self::GetFloat)
      .Method("SetFloat", &Self::SetFloat)
      .Method("GetString", &Self::GetString)
      .Method("SetString", &Self::SetString);
  using Engine::detail::BindMethod;
  BindMethod(b, "GetBool", +[](Self* s, const std::string& name) { return s->GetBool(name); });
  BindMethod(b, "GetInt", +[](Self* s, const std::string& name) { return s->GetInt(name); });
  BindMethod(b, "GetFloat", +[](Self* s, const std::string& name) { return s->GetFloat(name); });
  BindMethod(b, "GetString", +[](Self* s, const std::string& name) { return s->GetString(name); });
}

}  // namespace Framework
