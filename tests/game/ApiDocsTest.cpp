// The committed script API reference is the one the class registry gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/GameTypes.h"
#include "lua/ApiDocs.h"

namespace {

// Bytes are read unchanged, with no newline translation. If the file can't be opened the result is
// an empty string, so a missing document shows up as a failed comparison below.
std::string committed(const char* name) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/docs/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LuaApiDocs, MatchTheClassRegistry) {
  Game::Runtime::RegisterTypes();
  const char* regenerate = "regenerate with: build/bin/game-tool lua-api (from the repository root)";
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole documents; the message
  // gives the command instead.
  EXPECT_TRUE(committed("lua-api.md") == Lua::ApiDocs::Markdown()) << regenerate;
  EXPECT_TRUE(committed("lua-api.lua") == Lua::ApiDocs::Annotations()) << regenerate;
}

}  // namespace
