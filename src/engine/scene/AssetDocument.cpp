/*
 * Runs a caller's reading code over parsed JSON and turns its faults into one error type. Read
 * parses first, then hands the root to the callback; the other helpers are checks for use inside
 * that callback, reporting through the entry at fault. Exceptions other than FieldError leave the
 * callback unchanged.
 */
#include "engine/scene/AssetDocument.h"

#include <cmath>

#include "engine/scene/AssetFormatError.h"
#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"

namespace Engine {

using Reflect::JsonReader;
using Reflect::VariantKind;

void AssetDocument::Read(std::string_view text, const std::string& file,
                         const std::function<void(const JsonReader& root)>& read) {
  Reflect::Variant tree;
  try {
    tree = Reflect::Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    throw AssetFormatError(file + ": " + e.what());
  }
  try {
    read(JsonReader(tree));
  } catch (const Reflect::FieldError& e) {
    // what() stops at a NUL a field name may hold, so its prefix is not always there to cut.
    std::string prefix = "field '" + e.Field() + "': ", reason = e.what();
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    throw AssetFormatError(file + ": " + (e.Field().empty() ? reason : e.Field() + ": " + reason));
  }
}

void AssetDocument::CheckKeys(const JsonReader& entry, std::initializer_list<std::string_view> known) {
  if (entry.Value().Kind() != VariantKind::Map) entry.Expected("object");
  for (const auto& member : entry.Members()) {
    bool found = false;
    for (std::string_view k : known) found = found || member.first == k;
    if (!found) entry.Member(member).Fail("unknown field");
  }
}

float AssetDocument::Number(const JsonReader& entry, double min, double max) {
  double value = entry.Number();
  // The negated range test also rejects NaN, for which both comparisons are false. It runs on the
  // double, before narrowing to float.
  if (!(value >= min && value <= max))
    entry.Fail(std::to_string(value) + " is not in " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<float>(value);
}

std::size_t AssetDocument::ListSize(const JsonReader& entry) {
  if (!entry.IsGiven()) return 0;
  if (entry.Value().Kind() != VariantKind::List) entry.Expected("list");
  return entry.Size();
}

int AssetDocument::Choice(const JsonReader& entry, std::initializer_list<std::string_view> names) {
  if (entry.Value().Kind() != VariantKind::String) entry.Expected("name");
  int i = 0;
  for (std::string_view n : names) {
    // The index follows the order of `names`: with {"Box", "Sphere"}, the string "Sphere" gives 1.
    if (entry.String() == n) return i;
    ++i;
  }
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  entry.Fail("unknown value '" + entry.String() + "' (one of " + known + ")");
}

}  // namespace Engine
