/*
 * Checks a filter for relative file names through three calls: IsSafe gives the verdict, Refusal
 * gives the reason as text, and Shown gives a printable form of the name. An accepted name has an
 * empty reason and a refused one an exact sentence, so changing the wording breaks these tests.
 * Names are judged as text, and no test creates a file.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/SafePath.h"

namespace EngineTest {
namespace {

using Engine::SafePath;

TEST(SafePath, PlainRelativeNamesPass) {
  // Two dots count only when they are a whole part of the path, so "day..1.txt", "..a" and "a.."
  // pass.
  for (const char* name : {"a", "a.txt", "Assets/Game/BuildResources/LuaScripts/main.lua.bytes", "logs/day..1.txt",
                           "..a", "a..", ".hidden/x", "\xE4\xB8\xAD\xE6\x96\x87.txt", "with space/x y"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(SafePath::IsSafe(name));
    EXPECT_EQ(SafePath::Refusal(name), "");
  }
}

TEST(SafePath, NamesThatCouldLeaveTheirFolderAreRefusedSayingWhy) {
  struct Case {
    std::string name;
    const char* reason;
  };
  // Where two reasons fit, the expected one fixes the order of the checks: "C:\\x.txt" is absolute
  // before its backslash counts, and "a\\..\\..\\x" is refused for the backslash, not for
  // climbing.
  const Case cases[] = {
      {"", "it is empty"},
      {std::string("a\0b", 3), "it holds a NUL character"},
      {"a\nb", "it holds a control character"},
      {"a\x7f", "it holds a control character"},
      {"/etc/passwd", "it is an absolute path"},
      {"\\x.txt", "it is an absolute path"},
      {"C:x", "it is an absolute path"},
      {"C:\\x.txt", "it is an absolute path"},
      {"c:/x", "it is an absolute path"},
      {"a\\b", "it holds a backslash"},
      {"a\\..\\..\\x", "it holds a backslash"},
      {"..", "it climbs out of its folder with \"..\""},
      {"../x", "it climbs out of its folder with \"..\""},
      {"a/../../x", "it climbs out of its folder with \"..\""},
      {"a/..", "it climbs out of its folder with \"..\""},
      {".", "it has an empty or \".\" part"},
      {"./a", "it has an empty or \".\" part"},
      {"a/./b", "it has an empty or \".\" part"},
      {"a//b", "it has an empty or \".\" part"},
      {"a/", "it has an empty or \".\" part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SafePath::Shown(c.name));
    EXPECT_FALSE(SafePath::IsSafe(c.name));
    EXPECT_EQ(SafePath::Refusal(c.name), c.reason);
  }
}

TEST(SafePath, ShownEscapesWhatAMessageCouldNotCarry) {
  // The explicit length 3 keeps the text from ending at the NUL.
  EXPECT_EQ(SafePath::Shown(std::string("a\0b", 3)), "a\\0b");
  EXPECT_EQ(SafePath::Shown("a\nb\x1b"), "a\\x0Ab\\x1B");
  EXPECT_EQ(SafePath::Shown("../\xE4\xB8\xAD"), "../\xE4\xB8\xAD");
}

}  // namespace
}  // namespace EngineTest
