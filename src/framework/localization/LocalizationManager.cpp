/*
 * Stores the texts, links the parsing helper to them and expands placeholders. ParseData passes
 * text to the helper, which calls back into AddRawString for each entry. GetString looks a key up
 * and, when there are arguments, runs format, which resolves each placeholder through
 * placeholderIndex and argumentText. Formatting problems travel as FormatError and end as visible
 * text in GetString, so a bad translation does not throw.
 */
#include "framework/localization/LocalizationManager.h"

#include <charconv>
#include <stdexcept>

#include "framework/error/GameFrameworkException.h"

namespace Framework {
namespace {

// Internal to this unit: format and placeholderIndex throw it, and GetString catches it.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string argumentText(const Reflect::Variant& v) {
  switch (v.Kind()) {
    case Reflect::VariantKind::Nil: return "";
    case Reflect::VariantKind::Bool: return v.AsBool() ? "true" : "false";
    case Reflect::VariantKind::Int: return std::to_string(v.AsInt());
    case Reflect::VariantKind::Float: {
      char buffer[32];
      // Without a precision, to_chars writes the shortest text that reads back as the same value,
      // independent of the locale: 1.5 gives "1.5".
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.AsFloat());
      return std::string(buffer, end);
    }
    case Reflect::VariantKind::String: return v.AsString();
    default: return v.KindName();
  }
}

std::size_t placeholderIndex(std::string_view inside, std::size_t argumentCount) {
  std::size_t index = 0;
  auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
  // The whole text between the braces must be digits. "{}", "{-1}" and "{0:F2}" all fail here, the
  // last because parsing stops at the colon.
  if (inside.empty() || ec != std::errc() || end != inside.data() + inside.size())
    throw FormatError("placeholder '{" + std::string(inside) + "}' is not an argument index");
  if (index >= argumentCount)
    throw FormatError("placeholder '{" + std::string(inside) + "}' has no argument (" +
                      std::to_string(argumentCount) + " given)");
  return index;
}

// Scans left to right, taking doubled braces first. "{{{0}}}" with the argument 5 gives "{", then
// "5" for "{0}", then "}", so the result is "{5}".
std::string format(std::string_view text, std::span<const Reflect::Variant> args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool doubled = i + 1 < text.size() && text[i + 1] == c;
    if (c == '}') {
      if (!doubled) throw FormatError("unmatched '}' at " + std::to_string(i));
      out += '}';
      ++i;
    } else if (c == '{') {
      if (doubled) {
        out += '{';
        ++i;
        continue;
      }
      std::size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) throw FormatError("unclosed '{' at " + std::to_string(i));
      out += argumentText(args[placeholderIndex(text.substr(i + 1, close - i - 1), args.size())]);
      // Resumes at the closing brace, which the loop's own increment then skips.
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

LocalizationManager::~LocalizationManager() {
  // The members are destroyed after this body, rawStrings_ before helper_. Clearing the link first
  // keeps a helper's destructor from reaching strings that are gone.
  if (helper_) helper_->localization_ = nullptr;
}

void LocalizationManager::SetLocalizationHelper(std::unique_ptr<DefaultLocalizationHelper> helper) {
  if (!helper) throw GameFrameworkException("Localization helper is invalid.");
  // Unlinks the old helper before the assignment below deletes it.
  if (helper_) helper_->localization_ = nullptr;
  helper_ = std::move(helper);
  helper_->localization_ = this;
}

bool LocalizationManager::ParseData(std::string_view text, const std::any& userData) {
  if (!helper_) throw GameFrameworkException("You must set localization helper first.");
  try {
    return helper_->ParseData(text, userData);
  } catch (const GameFrameworkException&) {
    throw;
  } catch (const std::exception& e) {
    throw GameFrameworkException(std::string("Can not parse dictionary data with exception '") + e.what() + "'.");
  }
}

std::optional<std::string> LocalizationManager::GetRawString(const std::string& key) const {
  auto it = rawStrings_.find(key);
  if (it == rawStrings_.end()) return std::nullopt;
  return it->second;
}

bool LocalizationManager::AddRawString(const std::string& key, const std::string& value) {
  // try_emplace leaves an existing text untouched, so the first one added wins.
  return rawStrings_.try_emplace(key, value).second;
}

bool LocalizationManager::RemoveRawString(const std::string& key) { return rawStrings_.erase(key) > 0; }

std::string LocalizationManager::GetString(const std::string& key, std::span<const Reflect::Variant> args) const {
  auto it = rawStrings_.find(key);
  if (it == rawStrings_.end()) return "<NoKey>" + key;
  // Braces are not interpreted here: "{{" stays "{{", whereas with arguments it becomes "{".
  if (args.empty()) return it->second;
  try {
    return format(it->second, args);
  } catch (const FormatError& e) {
    // Key "hp" with text "HP {1}" and the argument 5 gives "<Error>hp,HP {1},5,placeholder '{1}'
    // has no argument (1 given)".
    std::string error = "<Error>" + key + "," + it->second;
    for (const Reflect::Variant& arg : args) error += "," + argumentText(arg);
    return error + "," + e.what();
  }
}

}  // namespace Framework
