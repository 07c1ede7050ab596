/*
 * Creates the configured dictionary helper on awake and exposes the raw strings and their
 * formatting to scripts. The script methods are mostly thin wrappers that adapt optional results
 * and separate arguments to what the C++ methods take. GetString is registered once per argument
 * count, from none to three.
 */
#include "framework/localization/LocalizationComponent.h"


namespace Framework {

void LocalizationComponent::Awake() {
  GameFrameworkComponent::Awake();
  // When no helper is created, the manager stays without one and its ParseData throws until
  // SetLocalizationHelper is called.
  if (auto helper = CreateHelper<DefaultLocalizationHelper>(m_LocalizationHelperTypeName, "localization helper"))
    manager_.SetLocalizationHelper(std::move(helper));
}

void LocalizationComponent::Bind(Reflect::ClassBuilder<LocalizationComponent>& b) {
  using Self = LocalizationComponent;
  using Reflect::Variant;
  b.Field("m_LocalizationHelperTypeName", &Self::m_LocalizationHelperTypeName)
      .Property("RawStringCount", &Self::RawStringCount)
      .Method("HasRawString", &Self::HasRawString, {"key"})
      .Method("AddRawString", &Self::AddRawString, {"key", "value"})
      .Method("RemoveRawString", &Self::RemoveRawString, {"key"})
      .Method("RemoveAllRawStrings", &Self::RemoveAllRawStrings);
  // Nil for a key that has no raw string.
  b.Method(
      "GetRawString",
      +[](Self* s, const std::string& key) {
        // Nil keeps a missing key apart from a key whose text is empty, which comes back as an
        // empty string.
        std::optional<std::string> raw = s->GetRawString(key);
        return raw ? Variant(*raw) : Variant();
      },
      {"key"});
  b.Method(
      "ParseData", +[](Self* s, const std::string& text, const std::any& userData) { return s->ParseData(text, userData); },
      {"dictionaryString", {"userData", nullptr}});
  // As many format arguments as the script passes: a nil argument is still one.
  b.Method("GetString", +[](Self* s, const std::string& key) { return s->GetString(key); }, {"key"})
      .Method(
          "GetString",
          +[](Self* s, const std::string& key, const Variant& a0) {
            // Views the single argument in place as a span of length 1. For the text "{0}", a nil
            // argument gives an empty string, while the form without arguments returns "{0}"
            // unchanged.
            return s->GetString(key, std::span<const Variant>(&a0, 1));
          },
          {"key", "arg0"})
      .Method(
          "GetString",
          +[](Self* s, const std::string& key, const Variant& a0, const Variant& a1) {
            // A span needs its elements side by side, so the separate arguments are copied into an
            // array that lives until the call returns.
            const Variant args[] = {a0, a1};
            return s->GetString(key, std::span<const Variant>(args));
          },
          {"key", "arg0", "arg1"})
      .Method(
          "GetString",
          +[](Self* s, const std::string& key, const Variant& a0, const Variant& a1, const Variant& a2) {
            const Variant args[] = {a0, a1, a2};
            return s->GetString(key, std::span<const Variant>(args));
          },
          {"key", "arg0", "arg1", "arg2"});
}

}  // namespace Framework
