#pragma once
// The JSON of one asset file read entry by entry: a parse fault or a field
// fault becomes AssetFormatError "<file>: <field>: <reason>", as every asset
// reader reports it. Also the checks such readers share.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reflect/JsonReader.h"

namespace Engine {

class AssetDocument {
 public:
  // Parses `text` and calls `read` with its root.
  static void Read(std::string_view text, const std::string& file,
                   const std::function<void(const Reflect::JsonReader& root)>& read);

  // Fails on a key not in `known` (and on an entry that is not an object).
  static void CheckKeys(const Reflect::JsonReader& entry, std::initializer_list<std::string_view> known);
  // A finite number within min..max.
  static float Number(const Reflect::JsonReader& entry, double min, double max);
  // The entry's list (an absent entry is an empty list).
  static std::size_t ListSize(const Reflect::JsonReader& entry);
  // A string naming one of `names`; its index.
  static int Choice(const Reflect::JsonReader& entry, std::initializer_list<std::string_view> names);
};

}  // namespace Engine
