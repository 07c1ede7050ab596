#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "lua/ApiDocs.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class ApiDocsTest : public ::testing::Test {
 protected:
  ApiDocsTest() { LuaTest::RegisterTypes(); }
};

TEST_F(ApiDocsTest, MarkdownListsEveryMemberByNamespace) {
  std::string md = Lua::ApiDocs::Markdown();
  EXPECT_THAT(md, HasSubstr("\n## Test\n"));
  EXPECT_THAT(md, HasSubstr("\n## Test.Deep\n"));
  EXPECT_THAT(md, HasSubstr("### Test.Deep.Special\n\nclass, derived from Test.Counter\n"));
  EXPECT_THAT(md, HasSubstr("| `value` | int | read/write |"));
  EXPECT_THAT(md, HasSubstr("| `ReadOnly` | int | read-only |"));
  EXPECT_THAT(md, HasSubstr("| `created` | int | static, read/write |"));
  EXPECT_THAT(md, HasSubstr("- `obj:Add(int, int) → int`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Echo(bytes) → string`"));
  EXPECT_THAT(md, HasSubstr("- `Test.Counter.Twice(int) → int`"));
  EXPECT_THAT(md, HasSubstr("- `obj:Doubled() → int` (extension from Test.CounterExtension)"));
  EXPECT_THAT(md, HasSubstr("- `Test.Payload(string) → Test.Payload` (constructor)"));
  EXPECT_THAT(md, HasSubstr("| `Blue` | 4 |"));
}

TEST_F(ApiDocsTest, AnnotationsDeclareClassesForTheLanguageServer) {
  std::string lua = Lua::ApiDocs::Annotations();
  EXPECT_THAT(lua, HasSubstr("---@meta\n"));
  EXPECT_THAT(lua, HasSubstr("\nTest = {}\nTest.Deep = {}\n"));
  EXPECT_THAT(lua, HasSubstr("---@class Test.Deep.Special: Test.Counter\n---@field Extra fun(self: Test.Deep.Special): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Add fun(self: Test.Counter, p1: integer, p2: integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Half fun(self: Test.Counter, p1: number): number\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Pick (fun(self: Test.Counter, p1: integer): string)|(fun(self: Test.Counter, p1: number): string)|(fun(self: Test.Counter, p1: string): string)\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Apply fun(self: Test.Counter, p1: fun(p1: integer): integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Sum fun(self: Test.Counter, p1: integer[]): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Twice fun(p1: integer): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@field Doubled fun(self: Test.Counter): integer\n"));
  EXPECT_THAT(lua, HasSubstr("---@overload fun(p1: string): Test.Payload\n"));
  EXPECT_THAT(lua, HasSubstr("---@enum Test.Color\nTest.Color = {\n  Red = 1,\n  Green = 2,\n  Blue = 4,\n}\n"));
  EXPECT_THAT(lua, Not(HasSubstr("unregistered")));
}

}  // namespace
