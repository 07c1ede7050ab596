#pragma once
// Turns dictionary text into raw strings of the localization it is installed in.
// This default reads a JSON object of key → text:
//   {"1000": "No connection, please check your network!", "1011": "..."}
// A program helper derives from it, overrides ParseData for its own format and
// adds what it reads with AddRawString. Created by registered type name, so a
// helper is a registered class.
#include <any>
#include <string>
#include <string_view>

#include "reflect/Object.h"
#include "reflect/Registry.h"

namespace Framework {

class LocalizationManager;

class DefaultLocalizationHelper : public Reflect::Object {
  REFLECT_CLASS(DefaultLocalizationHelper, Reflect::Object)

 public:
  // False, with a warning in the log, when the text does not fit the format or
  // a key is already present (raw strings read before it stay).
  virtual bool ParseData(std::string_view text, const std::any& userData);

  static void Bind(Reflect::ClassBuilder<DefaultLocalizationHelper>& b);

 protected:
  // False when the key is already present. Throws while the helper is not
  // installed in a localization.
  bool AddRawString(const std::string& key, const std::string& value);

 private:
  friend class LocalizationManager;
  LocalizationManager* localization_ = nullptr;
};

}  // namespace Framework
