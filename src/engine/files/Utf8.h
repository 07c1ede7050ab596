#pragma once
// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates
// (U+D800..U+DFFF), nothing above U+10FFFF, no truncated sequence.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

class Utf8 {
 public:
  // Offset of the first byte that breaks UTF-8, or `size` when none does.
  static std::size_t FirstInvalid(const std::uint8_t* text, std::size_t size);
  static std::size_t FirstInvalid(std::string_view text) {
    return FirstInvalid(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  static bool IsValid(std::string_view text) { return FirstInvalid(text) == text.size(); }

  // The character starting at text[i] (i < text.size()): its length when
  // well-formed; otherwise `valid` is false and `length` covers the maximal
  // ill-formed part (at least one byte), which Unicode replaces by one U+FFFD.
  struct Sequence {
    std::size_t length;
    bool valid;
  };
  static Sequence At(std::string_view text, std::size_t i);
};

}  // namespace Engine
