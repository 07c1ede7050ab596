/*
 * Exercises tables and functions held from C++ against a live Lua environment. Values enter
 * through Set, SetGlobal or script text and return through typed Get, Global and typed calls, so
 * each test checks conversion in both directions. Several tests end by expecting a Lua stack top
 * of zero, because a call that leaves a value behind, on success or on error, would shift the
 * stack for whatever runs next.
 */
#include "LuaFixture.h"
#include "lua/Function.h"

using ::testing::HasSubstr;

namespace {

using ReferenceTest = LuaFixture;

TEST_F(ReferenceTest, TablesReadAndWriteTypedFields) {
  Lua::LuaTable t = env->NewTable();
  t.Set("name", std::string("ui.login"));
  t.Set(1, 2.5);
  t.Set("self", t);
  env->SetGlobal("t", t);
  EXPECT_EQ(Run("return t.name .. t[1]").AsString(), "ui.login2.5");
  EXPECT_EQ(t.Get<std::string>("name"), "ui.login");
  EXPECT_EQ(t.Get<double>(1), 2.5);
  EXPECT_TRUE(t.Get<Lua::LuaTable>("self") == t);
  // A missing field read as a table gives an empty reference, which converts to false, instead of
  // throwing as a field of the wrong kind does.
  EXPECT_FALSE(t.Get<Lua::LuaTable>("missing"));
  // Only index 1 counts towards the length; the string keys "name" and "self" lie outside the
  // sequence.
  EXPECT_EQ(t.Length(), 1u);
  try {
    t.Get<int>("name");
    FAIL();
  } catch (const Reflect::ConversionError& e) {
    EXPECT_STREQ(e.what(), "field 'name': integer expected, got string");
  }
}

TEST_F(ReferenceTest, CopiesHoldTheirOwnSlotAndMovesHandItOver) {
  env->DoString("t = { 1 }");
  auto original = env->Global<Lua::LuaTable>("t");
  Lua::LuaTable copy = original;
  // Disposing one reference must leave its copy usable: the copy still reads 1 although original
  // is now empty.
  original.Dispose();
  EXPECT_FALSE(original);
  EXPECT_EQ(copy.Get<int>(1), 1);
  Lua::LuaTable moved = std::move(copy);
  EXPECT_FALSE(copy);
  EXPECT_EQ(moved.Get<int>(1), 1);
  EXPECT_FALSE(moved == copy);
}

TEST_F(ReferenceTest, FailingMetamethodsBecomeScriptErrors) {
  env->DoString("t = setmetatable({}, { __index = function(_, k) error('no ' .. k) end, __newindex = function() error('frozen') end })");
  auto t = env->Global<Lua::LuaTable>("t");
  EXPECT_THROW(t.Get<int>("x"), Lua::ScriptError);
  EXPECT_THROW(t.Set("x", 1), Lua::ScriptError);
  // Both failed accesses above must have removed the error value and their operands from the
  // stack.
  EXPECT_EQ(lua_gettop(env->State()), 0);
}

TEST_F(ReferenceTest, TypedFunctionsPassArgumentsAndResultsAsDeclared) {
  env->DoString("function f(a, b) return math.type(a) .. ' ' .. math.type(b) end; function g(a, b) return a * b end");
  // The declared types decide the Lua number subtype: 1.0f arrives as a float despite its whole
  // value, and 2 as an integer.
  EXPECT_EQ((env->Global<Lua::Function<std::string(float, int)>>("f")(1.0f, 2)), "float integer");
  EXPECT_EQ((env->Global<Lua::Function<long(long, long)>>("g")(1L << 40, 2)), 1L << 41);
  // g still returns a product here; the void signature has to drop it, which the stack check below
  // confirms.
  auto noResult = env->Global<Lua::Function<void(float, float)>>("g");
  noResult(1, 2);
  EXPECT_EQ(lua_gettop(env->State()), 0);
}

TEST_F(ReferenceTest, AFailingCallThrowsWithMessageAndTraceback) {
  env->DoString("function f(x)\n  local y = nil\n  return y.field\nend\nfunction g() return 'text' end", "logic");
  auto f = env->Global<Lua::Function<int(int)>>("f");
  try {
    f(1);
    FAIL();
  } catch (const Lua::ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("logic:3: attempt to index a nil value"));
    EXPECT_THAT(e.stackTrace(), HasSubstr("in function 'f'"));
  }
  // The lambda turns the exception into text; if nothing is thrown it returns an empty string,
  // which the matcher rejects.
  EXPECT_THAT([&] {
    try {
      env->Global<Lua::Function<int()>>("g")();
    } catch (const Lua::ScriptError& e) {
      return std::string(e.what());
    }
    return std::string();
  }(), HasSubstr("bad result of Lua function (integer expected, got string)"));
  EXPECT_THROW(Lua::Function<void()>()(), Lua::ScriptError);
  EXPECT_EQ(lua_gettop(env->State()), 0);
}

TEST_F(ReferenceTest, FunctionsCalledWithVariantsReturnEveryResult) {
  auto f = Lua::LuaFunction(std::move(env->Global<Lua::LuaFunction>("select")));
  // select(2, "a", 1.5, nil) returns everything from its second extra argument on, so 1.5 and the
  // trailing nil both count as results.
  const Reflect::Variant args[] = {Reflect::Variant(2), Reflect::Variant("a"), Reflect::Variant(1.5), Reflect::Variant()};
  std::vector<Reflect::Variant> results = f.Call(args);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].AsFloat(), 1.5);
  EXPECT_TRUE(results[1].IsNil());
}

TEST_F(ReferenceTest, AReferenceIsNotPushedIntoAnotherEnvironment) {
  env->DoString("t = {}");
  auto t = env->Global<Lua::LuaTable>("t");
  Lua::LuaEnv other;
  other.SetGlobal("t", t);
  // A table belongs to one Lua state, so storing it through another environment leaves nil there.
  EXPECT_TRUE(other.DoString("return t")[0].IsNil());
}

}  // namespace
