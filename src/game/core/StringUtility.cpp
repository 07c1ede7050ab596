/*
 * Measures, indexes and cuts UTF-8 text in UTF-16 code units. Each lookup decodes its whole
 * argument into a temporary UTF-16 string, works on that, and GetSubString encodes the chosen
 * units back to UTF-8. Malformed bytes do not stop the work: each becomes U+FFFD and counts as one
 * unit. Since nothing is kept between calls, a loop that calls GetOneChar for every index decodes
 * the text again each time.
 */
#include "game/core/StringUtility.h"

#include <stdexcept>

namespace Game::Runtime {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from the front of `s`; a malformed sequence yields U+FFFD and
// consumes one byte, so every input decodes.
char32_t nextCodePoint(std::string_view& s) {
  // The caller must pass a non-empty view, because the lead byte is read without a check.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(0);
  std::size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  char32_t cp = size == 1 ? lead : size == 2 ? lead & 0x1F : size == 3 ? lead & 0x0F : lead & 0x07;
  // A sequence cut off by the end of the text fails here, before the loop could read past the
  // view.
  bool ok = size != 0 && size <= s.size();
  for (std::size_t i = 1; ok && i < size; ++i) {
    ok = (byte(i) & 0xC0) == 0x80;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  // Indexed by sequence length: the smallest code point that needs that many bytes. It rejects
  // overlong forms; C0 80 decodes to 0, which is below 0x80, so it counts as malformed.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (!ok || cp < kSmallest[size] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    s.remove_prefix(1);
    return kReplacement;
  }
  s.remove_prefix(size);
  return cp;
}

std::u16string toUtf16(std::string_view s) {
  std::u16string out;
  // The byte count is an upper bound for the units: one to three bytes give one unit, four bytes
  // give two.
  out.reserve(s.size());
  while (!s.empty()) {
    char32_t cp = nextCodePoint(s);
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // Splits the code point into a surrogate pair. U+1F600 leaves 0xF600, whose upper bits 0x3D
      // give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string toUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char16_t u = s[i];
    // Joins a pair only when both halves are there; the ++i steps over the low half so that it is
    // not written again. A half on its own has no UTF-8 form and becomes U+FFFD.
    if (isHigh(u) && i + 1 < s.size() && isLow(s[i + 1])) {
      appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (s[++i] - 0xDC00));
    } else {
      appendUtf8(out, isHigh(u) || isLow(u) ? kReplacement : u);
    }
  }
  return out;
}

}  // namespace

int StringUtility::GetStringLength(std::string_view str) { return static_cast<int>(toUtf16(str).size()); }

// Returns one code unit, so for a character outside the Basic Multilingual Plane it gives one
// surrogate half: index 0 of U+1F600 is 0xD83D.
char16_t StringUtility::GetOneChar(std::string_view str, int index) {
  std::u16string units = toUtf16(str);
  if (index < 0 || static_cast<std::size_t>(index) >= units.size())
    throw std::out_of_range("GetOneChar: index " + std::to_string(index) + " is outside a string of " +
                            std::to_string(units.size()) + " characters");
  return units[static_cast<std::size_t>(index)];
}

// Both bounds are inclusive, and a start above the end matches nothing.
bool StringUtility::CheckStringTypeByUnicode(char16_t chr, int u_start, int u_end) {
  return u_start <= chr && chr <= u_end;
}

std::string StringUtility::GetSubString(std::string_view src, int start_index, int length) {
  std::u16string units = toUtf16(src);
  // The sign tests must come first: after them both numbers convert to size_t unchanged, and the
  // sum cannot overflow as an int sum could. An empty range at the very end is allowed, such as
  // start 3 and length 0 in a text of 3 units.
  if (start_index < 0 || length < 0 || static_cast<std::size_t>(start_index) + static_cast<std::size_t>(length) > units.size())
    throw std::out_of_range("GetSubString: start " + std::to_string(start_index) + " and length " +
                            std::to_string(length) + " do not lie within a string of " + std::to_string(units.size()) +
                            " characters");
  return toUtf8(std::u16string_view(units).substr(static_cast<std::size_t>(start_index), static_cast<std::size_t>(length)));
}

void StringUtility::Bind(Reflect::ClassBuilder<StringUtility>& b) {
  b.StaticMethod("GetStringLength", &StringUtility::GetStringLength, {"str"})
      .StaticMethod("GetOneChar", &StringUtility::GetOneChar, {"str", "index"})
      .StaticMethod("CheckStringTypeByUnicode", &StringUtility::CheckStringTypeByUnicode, {"chr", "u_start", "u_end"})
      .StaticMethod("GetSubString", &StringUtility::GetSubString, {"src", "start_index", "length"});
}

}  // namespace Game::Runtime
