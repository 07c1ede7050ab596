/*
 * Checks the texts of the update screen: an id picks a text, and arguments fill its numbered
 * slots. An unknown id gives an empty text, while a slot without an argument throws. Scripts call
 * the same lookup.
 */
#include "game/update/Lang.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/GameTypes.h"
#include "lua/LuaEnv.h"

namespace {

using Game::Runtime::Lang;

TEST(LangTest, SizeTextFillsTheSlotAndKeepsBothLineBreaks) {
  EXPECT_EQ(Lang::GetLang(1009, {"3.250MB"}),
            "Do you need to update? \n[color=#3b9f2e](No wifi connection)[/color]\nUpdate required: 3.250MB");
  EXPECT_EQ(Lang::GetLang(1008, {"12.000MB"}),
            "Insufficient storage. The download requires [color=#3b9f2e]12.000MB[/color] or more storage\n"
            "Continue to download?");
}

TEST(LangTest, TextsWithoutSlotsComeAsTheyAre) {
  struct Case {
    int id;
    const char* text;
  };
  // The argument passed along shows that a surplus one is ignored when the text has no slot.
  for (const Case& c : {Case{1000, "No connection, please check your network!"},
                        Case{1003, "Failed to send download request, please check your network and tap OK to try again!"},
                        Case{1011, "Initialization error, try again?"}, Case{2002, "OK"},
                        Case{2005, "Enter the game as an invited player?"}, Case{2007, "Preloaded"}})
    EXPECT_EQ(Lang::GetLang(c.id, {"unused"}), c.text) << c.id;
  EXPECT_EQ(Lang::LangDic().size(), 20u);
}

TEST(LangTest, UnknownIdGivesAnEmptyText) {
  EXPECT_EQ(Lang::GetLang(999, {}), "");
  EXPECT_EQ(Lang::GetLang(3000, {"x"}), "");
}

TEST(LangTest, SlotWithoutArgumentIsAnErrorNamingTheText) {
  try {
    // No arguments are given although the text has slot {0}. The error must name the id and the
    // number of arguments.
    Lang::GetLang(1010, {});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Lang.GetLang(1010): the text has {0} but 0 argument(s) were given");
  }
}

TEST(LangTest, ScriptsGetTheFormattedText) {
  // Registration comes first, as the script finds Lang through the registered types.
  Game::Runtime::RegisterTypes();
  Lua::LuaEnv lua;
  EXPECT_EQ(lua.DoString("return Game.Runtime.Lang.GetLang(1010, {'3.250MB'})")[0].AsString(),
            "Update required: 3.250MB");
  // The script leaves out the argument table, which is allowed for a text without slots.
  EXPECT_EQ(lua.DoString("return Game.Runtime.Lang.GetLang(2006)")[0].AsString(), "Preloading");
}

}  // namespace
