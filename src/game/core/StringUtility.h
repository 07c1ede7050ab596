#pragma once
// String helpers for scripts. Lengths and positions count UTF-16 code units, as
// the scripts' texts were measured when they were written: a character outside
// the Basic Multilingual Plane counts as two.
#include <string>
#include <string_view>

#include "reflect/Registry.h"

namespace Game::Runtime {

class StringUtility {
 public:
  static int GetStringLength(std::string_view str);
  // Throws std::out_of_range when `index` is not a position of `str`.
  static char16_t GetOneChar(std::string_view str, int index);
  static bool CheckStringTypeByUnicode(char16_t chr, int u_start, int u_end);
  // Throws std::out_of_range when the range does not lie within `src`. Half of
  // a surrogate pair that the range cuts becomes U+FFFD.
  static std::string GetSubString(std::string_view src, int start_index, int length);

  static void Bind(Reflect::ClassBuilder<StringUtility>& b);
};

}  // namespace Game::Runtime
