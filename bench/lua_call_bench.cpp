// The binding's two hot paths against the raw Lua C API, with the same Lua
// function bodies on both sides:
//  - a cached per-frame callback (an empty function of two floats) called
//    through Lua::Function, against lua_rawgeti + two lua_pushnumber + lua_pcall
//    with the same message handler;
//  - a Lua loop calling a registered operation that adds two 32-bit integers,
//    against a raw lua_CFunction that checks both with luaL_checkinteger;
//  - the same with the second argument left out for its default, against
//    luaL_optinteger.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <lua.hpp>

#include "lua/Function.h"
#include "lua/LuaEnv.h"
#include "lua/ScriptError.h"
#include "reflect/Registry.h"

namespace {

constexpr int kLoopCalls = 1000;

class BenchMath {
 public:
  static int Add(int a, int b) { return a + b; }
  static void Bind(Reflect::ClassBuilder<BenchMath>& b) {
    b.StaticMethod("Add", &Add, {"a", "b"}).StaticMethod("AddOne", &Add, {"a", {"b", 1}});
  }
};

int rawAdd(lua_State* L) {
  lua_pushinteger(L, luaL_checkinteger(L, 1) + luaL_checkinteger(L, 2));
  return 1;
}

int rawAddOne(lua_State* L) {
  lua_pushinteger(L, luaL_checkinteger(L, 1) + luaL_optinteger(L, 2, 1));
  return 1;
}

Lua::LuaEnv& env() {
  static Lua::LuaEnv* instance = [] {
    Reflect::Registry::Register<BenchMath>("Bench", "Math");
    auto* e = new Lua::LuaEnv();
    lua_register(e->State(), "rawAdd", rawAdd);
    lua_register(e->State(), "rawAddOne", rawAddOne);
    e->DoString(R"(
      function OnUpdate(elapse, realElapse) end
      function Loop(add, n)
        local s = 0
        for i = 1, n do s = add(i, 1) end
        return s
      end
      function LoopOne(add, n)
        local s = 0
        for i = 1, n do s = add(i) end
        return s
      end
    )");
    return e;
  }();
  return *instance;
}

void BindingCallback(benchmark::State& state) {
  auto onUpdate = env().Global<Lua::Function<void(float, float)>>("OnUpdate");
  for (auto _ : state) onUpdate(0.016f, 0.016f);
}
BENCHMARK(BindingCallback)->Repetitions(5);

void RawCallback(benchmark::State& state) {
  lua_State* L = env().State();
  lua_getglobal(L, "OnUpdate");
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(L, Lua::ScriptError::Handler);
  int handler = lua_gettop(L);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, 0.016f);
    lua_pushnumber(L, 0.016f);
    if (lua_pcall(L, 2, 0, handler) != LUA_OK) state.SkipWithError(lua_tostring(L, -1));
  }
  lua_settop(L, handler - 1);
  luaL_unref(L, LUA_REGISTRYINDEX, ref);
}
BENCHMARK(RawCallback)->Repetitions(5);

void loopWith(benchmark::State& state, const char* global, const char* loop = "Loop") {
  lua_State* L = env().State();
  lua_pushcfunction(L, Lua::ScriptError::Handler);
  int handler = lua_gettop(L);
  for (auto _ : state) {
    lua_getglobal(L, loop);
    lua_getglobal(L, global);
    lua_pushinteger(L, kLoopCalls);
    if (lua_pcall(L, 2, 1, handler) != LUA_OK) state.SkipWithError(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  lua_settop(L, handler - 1);
  state.SetItemsProcessed(state.iterations() * kLoopCalls);
}

void BindingOperation(benchmark::State& state) {
  env().DoString("bindingAdd = Bench.Math.Add");
  loopWith(state, "bindingAdd");
}
BENCHMARK(BindingOperation)->Repetitions(5);

void RawOperation(benchmark::State& state) { loopWith(state, "rawAdd"); }
BENCHMARK(RawOperation)->Repetitions(5);

void BindingDefault(benchmark::State& state) {
  env().DoString("bindingAddOne = Bench.Math.AddOne");
  loopWith(state, "bindingAddOne", "LoopOne");
}
BENCHMARK(BindingDefault)->Repetitions(5);

void RawDefault(benchmark::State& state) { loopWith(state, "rawAddOne", "LoopOne"); }
BENCHMARK(RawDefault)->Repetitions(5);

// Keeps each benchmark's best time per iteration over its repetitions (the
// run least disturbed by the rest of the machine) for the ratios printed at
// the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double time = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [it, added] = perIteration.emplace(run.run_name.function_name, time);
      if (!added) it->second = std::min(it->second, time);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Ratio(const char* what, const char* binding, const char* raw, double goal) const {
    auto b = perIteration.find(binding), r = perIteration.find(raw);
    if (b == perIteration.end() || r == perIteration.end()) return;
    std::printf("%s: %.2fx the raw C API (goal at most %.1fx)\n", what, b->second / r->second, goal);
  }
  std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Ratio("cached callback, two floats", "BindingCallback", "RawCallback", 1.3);
  reporter.Ratio("registered operation from a Lua loop", "BindingOperation", "RawOperation", 1.5);
  reporter.Ratio("the same, its second argument left to its default", "BindingDefault", "RawDefault", 1.5);
  benchmark::Shutdown();
  return 0;
}
