/*
 * Exercises the script environment from the C++ side: running chunks, loading modules, reading and
 * writing globals, collecting garbage and closing. Most checks run a chunk and compare its
 * converted results, or take the message of the ScriptError it raises through ErrorOf. The module
 * tests register loaders or builtins before the first require, since that call is what consults
 * them. The last tests cover lifetime: handles held by C++ may outlast the Lua state, and a script
 * may ask for the disposal of the environment it runs in.
 */
#include <functional>
#include <string>

#include "LuaFixture.h"
#include "lua/Function.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using LuaEnvTest = LuaFixture;

Reflect::Bytes bytesOf(std::string_view s) { return Reflect::Bytes(s.begin(), s.end()); }

TEST_F(LuaEnvTest, DoStringReturnsEveryResultWithItsNumberSubtype) {
  auto results = env->DoString("return 1, 1.0, 'a\\0b', nil, true");
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0].Kind(), Reflect::VariantKind::Int);
  EXPECT_EQ(results[1].Kind(), Reflect::VariantKind::Float);
  // The length is given because building the string from a plain literal would stop at the
  // embedded zero byte.
  EXPECT_EQ(results[2].AsString(), std::string("a\0b", 3));
  EXPECT_TRUE(results[3].IsNil());
  EXPECT_TRUE(results[4].AsBool());
  // coroutine.running returns the coroutine and a flag that is true on the main one; select picks
  // the flag.
  EXPECT_TRUE(env->DoString("return select(2, coroutine.running())")[0].AsBool());  // chunks run on the main thread
}

TEST_F(LuaEnvTest, ChunkRunsInItsEnvironmentAndSeesGlobalsThroughItsMetatable) {
  env->SetGlobal("shared", 41);
  Lua::LuaTable scope = env->NewTable();
  Lua::LuaTable meta = env->NewTable();
  meta.Set("__index", env->Globals());
  scope.SetMetaTable(meta);
  // With scope as its environment, the chunk defines OnInit in scope. Reading shared misses there
  // and follows __index to the globals: 41 + 1 = 42.
  env->DoString("function OnInit() return shared + 1 end", "ui.login", &scope);
  EXPECT_EQ(scope.Get<Lua::Function<int()>>("OnInit")(), 42);
  // The definition must not leak into the real globals.
  EXPECT_FALSE(env->GetGlobalFunction("OnInit"));
}

TEST_F(LuaEnvTest, FailuresCarryTheChunkNameMessageAndTraceback) {
  try {
    // The statement spans two lines and the call is on the second, hence position 2 in the
    // message.
    env->DoString("local x = \nerror('boom')", "ui.broken");
    FAIL();
  } catch (const Lua::ScriptError& e) {
    EXPECT_STREQ(e.what(), "ui.broken:2: boom");
    EXPECT_THAT(e.stackTrace(), StartsWith("stack traceback:"));
    EXPECT_THAT(e.stackTrace(), HasSubstr("ui.broken:2"));
  }
  // Syntax errors arrive as ScriptError too, under the default chunk name.
  EXPECT_THAT(ErrorOf("return 1 +"), StartsWith("chunk:1:"));
}

TEST_F(LuaEnvTest, PrecompiledChunksAreRefused) {
  Lua::LuaEnv other;
  // string.dump yields bytecode that may hold zero bytes, so it travels as a sized string.
  std::string dumped = other.DoString("return string.dump(function() return 1 end)")[0].AsString();
  EXPECT_THAT(ErrorOf(dumped), HasSubstr("binary chunk"));
}

TEST_F(LuaEnvTest, RequireUsesLoadersWithTheModuleNameAsChunkName) {
  int asked = 0;
  env->AddLoader([&](const std::string& name) -> std::optional<Reflect::Bytes> {
    ++asked;
    if (name == "ui.login") return bytesOf("return { answer = 42, where = function() error('here') end }");
    return std::nullopt;
  });
  EXPECT_EQ(Run("return require('ui.login').answer").AsInt(), 42);
  EXPECT_EQ(Run("return require('ui.login').answer").AsInt(), 42);
  // The second require is served from Lua's table of loaded modules, so the loader is asked once.
  EXPECT_EQ(asked, 1);
  EXPECT_THAT(ErrorOf("require('ui.login').where()"), StartsWith("ui.login:1: here"));
}

TEST_F(LuaEnvTest, ModuleFailuresNameTheModule) {
  // A loader can answer in three ways: source bytes, nullopt for a name it doesn't know, or a C++
  // exception, whose text must survive into the script error.
  env->AddLoader([](const std::string& name) -> std::optional<Reflect::Bytes> {
    if (name == "bad.syntax") return bytesOf("return {");
    if (name == "bad.throws") throw std::runtime_error("store unreadable");
    return std::nullopt;
  });
  EXPECT_THAT(ErrorOf("require('missing.module')"), HasSubstr("module 'missing.module' not found"));
  std::string syntax = ErrorOf("require('bad.syntax')");
  EXPECT_THAT(syntax, HasSubstr("error loading module 'bad.syntax'"));
  EXPECT_THAT(syntax, HasSubstr("bad.syntax:1:"));
  EXPECT_THAT(ErrorOf("require('bad.throws')"), HasSubstr("store unreadable"));
}

TEST_F(LuaEnvTest, BuiltinModulesComeBeforeLoaders) {
  // This loader answers to any name, so 'native' can give "builtin" only if builtins are consulted
  // first.
  env->AddLoader([](const std::string&) -> std::optional<Reflect::Bytes> { return bytesOf("return 'loader'"); });
  env->AddBuiltin("native", [](lua_State* L) {
    lua_pushliteral(L, "builtin");
    return 1;
  });
  EXPECT_EQ(Run("return require('native')").AsString(), "builtin");
  EXPECT_EQ(Run("return require('other')").AsString(), "loader");
}

TEST_F(LuaEnvTest, GlobalsReadRawEvenUnderAStrictGlobalTable) {
  // Any ordinary read of a missing global now raises. The lookup of OnGameUpdate below must come
  // back empty instead, which needs a raw read that skips __index.
  env->DoString("answer = 42; setmetatable(_G, { __index = function(_, k) error('undefined ' .. k) end })");
  EXPECT_EQ(env->Global<int>("answer"), 42);
  EXPECT_FALSE(env->GetGlobalFunction("OnGameUpdate"));
  env->SetGlobal("name", std::string("x"));
  EXPECT_EQ(Run("return name").AsString(), "x");
}

TEST_F(LuaEnvTest, CollectionReleasesWhatScriptsDropped) {
  env->DoString("local p = Test.Payload('dropped')");
  env->DoString("kept = Test.Payload('kept')");
  // The first payload is unreachable once its chunk ends, but it lives until a collection runs.
  EXPECT_EQ(LuaTest::Payload::Alive, 2);
  env->FullGc();
  EXPECT_EQ(LuaTest::Payload::Alive, 1);
  env->DoString("kept = nil");
  // One step may do only part of a cycle, so steps repeat; the bound keeps a leak from looping
  // forever.
  for (int i = 0; i < 1000 && LuaTest::Payload::Alive > 0; ++i) env->GcStep();
  EXPECT_EQ(LuaTest::Payload::Alive, 0);
}

TEST_F(LuaEnvTest, ReferencesOutliveTheEnvironment) {
  env->DoString("t = {1, 2}; f = function() return 1 end; held = Test.Payload('held')");
  auto table = env->Global<Lua::LuaTable>("t");
  auto f = env->Global<Lua::Function<int()>>("f");
  ASSERT_EQ(f(), 1);
  env->Dispose();
  EXPECT_TRUE(env->IsDisposed());
  // Closing releases even values that a global still held.
  EXPECT_EQ(LuaTest::Payload::Alive, 0);
  EXPECT_FALSE(table);
  EXPECT_THROW(table.Get<int>(1), Lua::ScriptError);
  EXPECT_THROW(f(), Lua::ScriptError);
  EXPECT_THROW(env->DoString("return 1"), Lua::ScriptError);
  // Moving, copying and disposing a dead handle must all work without a Lua state behind it.
  Lua::LuaTable moved = std::move(table);
  Lua::LuaTable copy = moved;
  EXPECT_FALSE(copy);
  moved.Dispose();
}

TEST_F(LuaEnvTest, DisposingFromInsideAScriptCallClosesOnceTheCallReturns) {
  env->SetGlobal("dispose", std::function<void()>([this] { env->Dispose(); }));
  env->SetGlobal("probe", std::function<int()>([] { return 7; }));
  // The state has to stay usable after dispose() returns, so the script goes on allocating and
  // calling back into C++ 100 times. It is closed by the time DoString returns, and the results
  // were converted before that.
  auto results = env->DoString("dispose(); local t = {}; for i = 1, 100 do t[i] = probe() end; return #t, t[100]");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].AsInt(), 100);
  EXPECT_EQ(results[1].AsInt(), 7);
  EXPECT_TRUE(env->IsDisposed());
  EXPECT_EQ(env->State(), nullptr);
  EXPECT_THROW(env->DoString("return 1"), Lua::ScriptError);
}

}  // namespace
