#include "framework/localization/LocalizationComponent.h"

#include "engine/core/FreeBinding.h"

namespace Framework {

void LocalizationComponent::Awake() {
  GameFrameworkComponent::Awake();
  if (auto helper = CreateHelper<DefaultLocalizationHelper>(m_LocalizationHelperTypeName, "localization helper"))
    manager_.SetLocalizationHelper(std::move(helper));
}

void LocalizationComponent::Bind(Reflect::ClassBuilder<LocalizationComponent>& b) {
  using Self = LocalizationComponent;
  using Reflect::Variant;
  b.Field("m_LocalizationHelperTypeName", &Self::m_LocalizationHelperTypeName)
      .Property("RawStringCount", &Self::RawStringCount)
      .Method("HasRawString", &Self::HasRawString)
      .Method("AddRawString", &Self::AddRawString)
      .Method("RemoveRawString", &Self::RemoveRawString)
      .Method("RemoveAllRawStrings", &Self::RemoveAllRawStrings);
  using Engine::detail::BindMethod;
  // Nil for a key that has no raw string.
  BindMethod(b, "GetRawString", +[](Self* s, const std::string& key) {
    std::optional<std::string> raw = s->GetRawString(key);
    return raw ? Variant(*raw) : Variant();
  });
  BindMethod(b, "ParseData", +[](Self* s, const std::string& text) { return s->ParseData(text); });
  BindMethod(b, "ParseData", +[](Self* s, const std::string& text, const std::any& userData) {
    return s->ParseData(text, userData);
  });
  BindMethod(b, "GetString", +[](Self* s, const std::string& key) { return s->GetString(key); });
  BindMethod(b, "GetString", +[](Self* s, const std::string& key, const Variant& a0) {
    return s->GetString(key, std::span<const Variant>(&a0, 1));
  });
  BindMethod(b, "GetString", +[](Self* s, const std::string& key, const Variant& a0, const Variant& a1) {
    const Variant args[] = {a0, a1};
    return s->GetString(key, std::span<const Variant>(args));
  });
  BindMethod(b, "GetString",
             +[](Self* s, const std::string& key, const Variant& a0, const Variant& a1, const Variant& a2) {
               const Variant args[] = {a0, a1, a2};
               return s->GetString(key, std::span<const Variant>(args));
             });
}

}  // namespace Framework
