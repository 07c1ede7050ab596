/*
 * Generates the script API reference from the registered test types in two forms, Markdown for
 * readers and annotations for a language server, and looks for exact fragments in each. The
 * generators take no arguments and work from the type registry, so the fixture has to register the
 * types first. Expected strings include their line breaks and spacing, which makes the output
 * format itself part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "lua/ApiDocs.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The constructor runs for each test, so registration is repeated when several tests share a
// process and has to stand that.
class ApiDocsTest : public ::testing::Test {
 protected:
  ApiDocsTest() { LuaTest::RegisterTypes(); }
};

TEST_F(ApiDocsTest, MarkdownListsEveryMemberByNamespace) {
  std::string md = Lua::ApiDocs::Markdown();
  EXPECT_THAT(md, HasSubstr("\n## Test\n"));
  EXPECT_THAT(md, HasSubstr("\n## Test.Deep\n"));
  // The base class is given with its namespace, since it may live in another one than the derived
  // class.
  EXPECT_THAT(md, HasSubstr("### Test.Deep.Special\n\nclass, derived from Test.Counter\n"));
  EXPECT_THAT(md, HasSubstr("| `value` | int | read/write |"));
  EXPECT_THAT(md, HasSubstr("| `ReadOnly` | int | read-only |"));
  EXPECT_THAT(md, HasSubstr("| `created` | int | static, read/write |"));
  EXPECT_THAT(md, HasSubstr("- `obj:Add(a: int, b: int) → int`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Echo(p1: bytes) → string`"));
  EXPECT_THAT(md, HasSubstr("- `Test.Counter.Twice(x: int) → int`"));
  // An extension is listed under the type it extends, with the class that provides it named
  // behind.
  EXPECT_THAT(md, HasSubstr("- `obj:Doubled() → int` (extension from Test.CounterExtension)"));
  EXPECT_THAT(md, HasSubstr("- `Test.Payload(name: string) → Test.Payload` (constructor)"));
  EXPECT_THAT(md, HasSubstr("| `Blue` | 4 |"));
}

TEST_F(ApiDocsTest, AnnotationsDeclareClassesForTheLanguageServer) {
  std::string lua = Lua::ApiDocs::Annotations();
  EXPECT_THAT(lua, HasSubstr("---@meta\n"));
  // The outer table must come before the nested one, because Test.Deep = {} fails in Lua while
  // Test is nil.
  EXPECT_THAT(lua, HasSubstr("\nTest = {}\nTest.Deep = {}\n"));
  EXPECT_THAT(lua, HasSubstr("---@class Test.Deep.Special: Test.Counter\n---@field Extra fun(self: Test.Deep.Special): integer\n"));
  // Annotations use Lua's own type names: int becomes integer, and float and double both become
  // number. Markdown keeps the C++ widths.
  EXPECT_THAT(lua, HasSubstr("---@field Add fun(self: Test.Counter, a: integer, b: integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Half fun(self: Test.Counter, p1: number): number\n"));
  // Overloads of one operation share a single field as a union, each signature in parentheses so
  // that its result type does not run into the next one.
  EXPECT_THAT(lua, HasSubstr("---@field Pick (fun(self: Test.Counter, p1: integer): string)|(fun(self: Test.Counter, p1: number): string)|(fun(self: Test.Counter, p1: string): string)\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Apply fun(self: Test.Counter, p1: fun(p1: integer): integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Sum fun(self: Test.Counter, p1: integer[]): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Twice fun(x: integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Doubled fun(self: Test.Counter): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@overload fun(name: string): Test.Payload\n"));
  EXPECT_THAT(lua, HasSubstr("---@enum Test.Color\nTest.Color = {\n  Red = 1,\n  Green = 2,\n  Blue = 4,\n}\n"));
  EXPECT_THAT(lua, Not(HasSubstr("unregistered")));
}

// Recorded names and defaults, each default as a script would write it; a
// parameter without a name falls back to its position.
TEST_F(ApiDocsTest, OperationsShowArgumentNamesAndDefaults) {
  std::string md = Lua::ApiDocs::Markdown();
  EXPECT_THAT(md, HasSubstr("- `obj:Step(by: int, times: int = 1) → int`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Greet(name: string, greeting: string = \"hello\") → string`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Shift(p: Test.Point, by: Test.Point = Test.Point(1, 1)) → Test.Point`"));
  EXPECT_THAT(md, HasSubstr("- `Test.Counter.Scaled(x: double, factor: double = 0.5, negate: boolean = false) → double`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Half(p1: float) → float`"));
  std::string lua = Lua::ApiDocs::Annotations();
  // The function type marks an optional parameter with ? but has no place for its value, so
  // defaults follow in a trailing comment.
  EXPECT_THAT(lua, HasSubstr("---@field Step fun(self: Test.Counter, by: integer, times?: integer): integer # times = 1\n"));
  // A static operation has no self parameter, and several defaults are joined by commas.
  EXPECT_THAT(lua, HasSubstr("---@field Scaled fun(x: number, factor?: number, negate?: boolean): number # factor = 0.5, negate = false\n"));
  EXPECT_THAT(lua, HasSubstr("---@overload fun(x: number, y: number): Test.Point\n"));
}

}  // namespace
