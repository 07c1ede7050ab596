#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "TestTypes.h"
#include "lua/LuaEnv.h"
#include "lua/ScriptError.h"

class LuaFixture : public ::testing::Test {
 protected:
  LuaFixture() {
    LuaTest::RegisterTypes();
    env = std::make_unique<Lua::LuaEnv>();
  }

  // The first result of `code`.
  Reflect::Variant Run(std::string_view code) {
    std::vector<Reflect::Variant> results = env->DoString(code);
    return results.empty() ? Reflect::Variant() : results[0];
  }

  // The message of the script error `code` raises; empty (and a failure) when it raises none.
  std::string ErrorOf(std::string_view code) {
    try {
      env->DoString(code);
    } catch (const Lua::ScriptError& e) {
      return e.what();
    }
    ADD_FAILURE() << "no script error from: " << code;
    return {};
  }

  std::unique_ptr<Lua::LuaEnv> env;
};
