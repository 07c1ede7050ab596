/*
 * Checks a UTF-8 validator and the step function beside it. FirstInvalid gives the byte offset
 * where the first ill-formed sequence starts, or the size of the text if there is none, and
 * IsValid has to agree with it. At describes a single sequence at a given offset by its length and
 * whether it is well formed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/Utf8.h"

namespace EngineTest {
namespace {

using Engine::Utf8;

TEST(Utf8, FirstInvalidFindsTheByteThatBreaksTheText) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t bad;  // npos: the whole text is valid
  };
  const std::size_t ok = std::string::npos;
  const std::string ascii(100, 'a');
  // The last rows put the fault at offsets 63, 64, 100 and 128, so a scan that passes over ASCII
  // in blocks must still report the exact byte. A truncated sequence is reported at its lead byte,
  // not where the text breaks off.
  const Case cases[] = {
      {"empty", "", ok},
      {"ASCII", "hello {}", ok},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", ok},
      {"the last code point", "\xF4\x8F\xBF\xBF", ok},
      {"U+D7FF and U+E000 around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", ok},
      {"NUL is a character", std::string("a\0b", 3), ok},
      {"a continuation byte alone", "a\x80", 1},
      {"0xFF", "ab\xFF", 2},
      {"overlong two bytes (C0 80)", "\xC0\x80", 0},
      {"overlong two bytes (C1 BF)", "x\xC1\xBF", 1},
      {"overlong three bytes", "\xE0\x80\xAF", 0},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0},
      {"a high surrogate", "\xED\xA0\x80", 0},
      {"a low surrogate", "ok\xED\xB0\x80", 2},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", 0},
      {"truncated at the end", "ab\xE4\xB8", 2},
      {"truncated by ASCII", "\xF0\x9F\x98" "a", 0},
      {"a bad byte after a long ASCII run", ascii + "\xFF", 100},
      {"a bad byte at the end of the first 64", std::string(63, 'a') + "\x80" + ascii, 63},
      {"a bad byte just after the first 64", std::string(64, 'a') + "\x80", 64},
      {"a truncated sequence after 128 ASCII bytes", std::string(128, 'a') + "\xE4\xB8", 128},
      {"long ASCII, then characters", ascii + "\xE4\xB8\xAD" + ascii, ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the empty text the result is 0 and means valid, while for C0 80 it is 0 and means the
    // first byte is bad; only comparing with the size tells them apart.
    std::size_t expected = c.bad == ok ? c.text.size() : c.bad;
    EXPECT_EQ(Utf8::FirstInvalid(c.text), expected);
    EXPECT_EQ(Utf8::IsValid(c.text), c.bad == ok);
  }
}

// An ill-formed part is as long as Unicode's "maximal subpart": the bytes a
// decoder replaces with one U+FFFD.
TEST(Utf8, AtGivesEachCharacterOrIllFormedPart) {
  struct Case {
    std::string text;
    std::size_t length;
    bool valid;
  };
  // E4 B8 could still become a character, so both bytes form one part of length 2. After E0 the
  // byte 80 is never allowed, so that part ends after 1 byte. The literal before "a" is split
  // because the hex escape would otherwise take in the letter.
  const Case cases[] = {
      {"a", 1, true},
      {"\xC3\xA9", 2, true},
      {"\xE4\xB8\xAD", 3, true},
      {"\xF0\x9F\x98\x80", 4, true},
      {"\x80", 1, false},
      {"\xC0\x80", 1, false},
      {"\xE0\x80\x80", 1, false},
      {"\xED\xA0\x80", 1, false},
      {"\xF4\x90\x80\x80", 1, false},
      {"\xE4\xB8", 2, false},
      {"\xE4\xB8" "a", 2, false},
      {"\xF0\x9F\x98", 3, false},
      {"\xC3", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    Utf8::Sequence s = Utf8::At(c.text, 0);
    EXPECT_EQ(s.length, c.length);
    EXPECT_EQ(s.valid, c.valid);
  }
}

}  // namespace
}  // namespace EngineTest
