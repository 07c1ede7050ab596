/*
 * Drives Lua-backed form logic from both sides and checks what the scripts and the C++ objects
 * see. A test writes a form and its script, opens the form through the Lua-side OpenUI call, lets
 * the open settle, and then compares the callback lines gathered in `journal` or reads the logic
 * object behind the returned serial id. Reading the journal also empties it, so each comparison
 * covers only the callbacks since the previous read. The cases cover argument passing, script
 * errors, the back chain, pooled forms and timers.
 */
#include <gmock/gmock.h>

#include "UIFormFixture.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UIForm.h"
#include "game/ui/UILogic.h"
#include "game/ui/UILuaData.h"
#include "support/LogCapture.h"

namespace Game::Runtime {
namespace {

using TestSupport::LogCapture;
using testing::ElementsAre;

// Each script writes what it was called with into the global `journal`:
// "<form> <callback> <argument count> <arguments...>" ("t" for the class table).
const char* kJournal = R"(
  journal = {}
  function note(...)
    local parts = {}
    for i = 1, select('#', ...) do
      local v = select(i, ...)
      parts[#parts + 1] = type(v) == 'table' and (v.tag or 't') or tostring(v)
    end
    journal[#journal + 1] = table.concat(parts, ' ')
  end
)";

// A plain script: its functions are globals of its own environment.
std::string ScriptsForm(const std::string& name) {
  // Each callback logs select('#', ...) ahead of its arguments, so the count is right even when an
  // argument is nil. Opening "Login" with {tag = 'L'} gives "Login OnOpen 1 L".
  std::string code;
  for (const char* cb : {"OnInitVariable", "OnInit", "OnOpen", "OnClose", "OnPause", "OnResume", "OnCover",
                         "OnReveal", "OnRefocus", "OnDepthChanged", "OnEvent"})
    code += std::string("function ") + cb + "(...) note('" + name + " " + cb + "', select('#', ...), ...) end\n";
  return code;
}

// A class whose objects get themselves first.
std::string ClassForm(const std::string& name) {
  // Functions are declared with a dot and take only `...`, so an object passed first is counted
  // like any other argument. It has no tag and prints as "t": "Home OnOpen 2 t H".
  std::string code = "local C = {}\nC.__index = C\nfunction C.new() return setmetatable({}, C) end\n";
  for (const char* cb : {"OnInitVariable", "OnInit", "OnOpen", "OnClose", "OnRefocus", "OnDepthChanged"})
    code += std::string("function C.") + cb + "(...) note('" + name + " " + cb + "', select('#', ...), ...) end\n";
  // C is local to the chunk, so returning it is the only way the loader can reach the class.
  return code + "return C\n";
}

// Gives the tests a fresh journal and three helpers: take() drains it, open() goes through the
// scripts' API, and logicOf() turns a serial id into its logic.
class UILogicTest : public UIFormFixture {
 protected:
  void SetUp() override {
    UIFormFixture::SetUp();
    // The callbacks call note(), so this must run before any form script does.
    Run(kJournal);
  }
  std::vector<std::string> take() {
    // Swaps in an empty table and returns the old one in a single chunk, so no line is lost or
    // read twice. Lua arrays start at 1, hence the loop bounds below.
    auto lines = Run("local j = journal; journal = {}; return j")[0];
    std::vector<std::string> out;
    auto table = std::any_cast<Lua::LuaTable>(lines.AsAny());
    for (std::size_t i = 1; i <= table.Length(); ++i) out.push_back(table.Get<std::string>(static_cast<lua_Integer>(i)));
    return out;
  }
  // Opens through the scripts' operation and waits for the open.
  int open(const std::string& form, const std::string& luaData, const std::string& group = "UI") {
    // luaData is Lua source pasted into the call, not a value, which lets a caller pass a whole
    // constructor expression.
    const int id = static_cast<int>(
        Run("return Game.Runtime.ClientApp.UI:OpenUI('" + form + "', '" + group + "', " + luaData + ")")[0].AsInt());
    Settle();
    return id;
  }
  // Gives null both for an id without a form and for a form whose logic is of another type. Most
  // callers dereference the result directly, so the id must belong to an open form.
  UILogic* logicOf(int serialId) {
    Framework::UIForm* form = ui->GetUIForm(serialId);
    return form != nullptr ? dynamic_cast<UILogic*>(form->Logic()) : nullptr;
  }
};

TEST_F(UILogicTest, ClassObjectsGetThemselvesFirstPlainScriptsDoNotAndRefocusGetsNoUserData) {
  WriteForm("Login", "Shared");
  WriteForm("Home", "Shared");
  AddScript("ui.login", ScriptsForm("Login"));
  AddScript("ui.home", ClassForm("Home"));
  const int login = open("Login", "Game.Runtime.UILuaData('ui.login', {tag = 'L'})");
  EXPECT_THAT(take(), ElementsAre("Login OnInitVariable 1 L", "Login OnInit 1 L", "Login OnOpen 1 L",
                                  "Login OnDepthChanged 2 200 1"));
  const int home = open("Home", "Game.Runtime.UILuaData('ui.home', {tag = 'H'}, Game.Runtime.LuaType.ClassObj)");
  // The object adds one to every count compared with the plain script above. Login is covered only
  // after Home has had its own callbacks, and the cover passes no arguments.
  EXPECT_THAT(take(), ElementsAre("Home OnInitVariable 2 t H", "Home OnInit 2 t H", "Home OnOpen 2 t H",
                                  "Home OnDepthChanged 3 t 200 2", "Login OnCover 0"));
  // The string is handed in as user data, yet the plain script logs 0 arguments and the class form
  // below logs 1, its own object.
  ui->RefocusUIForm(ui->GetUIForm(login), std::any(std::string("dropped")));
  player.RunFrame();
  EXPECT_THAT(take(), testing::Contains("Login OnRefocus 0"));
  ui->RefocusUIForm(ui->GetUIForm(home), std::any(std::string("dropped")));
  player.RunFrame();
  EXPECT_THAT(take(), testing::Contains("Home OnRefocus 1 t"));

  // The form writes where it lives into its record, and names its object after the asset.
  UILogic* logic = logicOf(home);
  EXPECT_EQ(logic->LuaData()->GroupName, "UI");
  EXPECT_EQ(logic->LuaData()->UIFormAssetName, "Assets/Game/BuildResources/UI/Prefabs/Home.prefab");
  EXPECT_EQ(logic->GetPackageName(), "Home");
  EXPECT_EQ(Run("return Game.Runtime.ClientApp.UI:GetUIForm(" + std::to_string(login) +
                ").Logic:GetPackageName()")[0].AsString(),
            "Login");
}

TEST_F(UILogicTest, AFailingUpdateIsLoggedEveryFrameAndAFormWithoutOnOpenStillOpens) {
  WriteForm("Broken", "Shared");
  // The script numbers its own errors, so the text shows which update failed. It defines no OnOpen
  // on purpose.
  AddScript("ui.broken", "updates = 0\nfunction OnUpdate(e, r) updates = updates + 1; error('boom ' .. updates) end\n");
  // Capturing starts before the open, so the number of logged errors matches the script's own
  // counter.
  LogCapture log;
  const int id = open("Broken", "Game.Runtime.UILuaData('ui.broken')");
  ASSERT_TRUE(ui->HasUIForm(id));
  const auto countErrors = [&] {
    int n = 0;
    // rfind with position 0 matches only at the start of the text, which makes it a prefix test.
    for (const auto& [kind, text] : log.Entries())
      if (kind == LogCapture::Kind::Error && text.rfind("Call: OnUpdate Error: ", 0) == 0) ++n;
    return n;
  };
  // Updates already run while the open settles, so the baseline is measured rather than assumed.
  // With a baseline of 2, three more frames must give 5 errors, the last containing "boom 5".
  const int before = countErrors();
  EXPECT_GE(before, 1);
  for (int i = 0; i < 3; ++i) player.RunFrame();
  EXPECT_EQ(countErrors(), before + 3) << log.All();
  EXPECT_TRUE(log.Has(LogCapture::Kind::Error, "boom " + std::to_string(before + 3))) << log.All();
}

TEST_F(UILogicTest, BackUIWalksTheChainChangeUIBuiltAndEndsWithMinusOne) {
  for (const char* form : {"A", "B", "C"}) {
    WriteForm(form, "Shared");
    AddScript(std::string("ui.") + form, ScriptsForm(form));
  }
  const int a = open("A", "Game.Runtime.UILuaData('ui.A', {tag = 'a'})", "Main");
  // Kept to compare identity later: the chain must hold this very record, not an equal copy.
  UILuaData* recordOfA = logicOf(a)->LuaData();
  const int b = static_cast<int>(Run("return Game.Runtime.ClientApp.UI:GetUIForm(" + std::to_string(a) +
                                     ").Logic:ChangeUI('B', 'UI', "
                                     "Game.Runtime.UILuaData('ui.B', {tag = 'b'}))")[0]
                                     .AsInt());
  Settle();
  EXPECT_FALSE(ui->HasUIForm(a));
  ASSERT_TRUE(ui->HasUIForm(b));
  EXPECT_EQ(logicOf(b)->LuaData()->LastLuaData.Get(), recordOfA);
  const int c = logicOf(b)->ChangeUI("C", "UI", Reflect::Ref<UILuaData>(new UILuaData("ui.C")));
  Settle();
  // Drops the lines of the first opens, so a "B OnOpen" found below can only come from going back.
  take();

  LogCapture log;
  const int backToB = logicOf(c)->BackUI();
  Settle();
  EXPECT_TRUE(log.Has(LogCapture::Kind::Log,
                      "luaData.LastLuaData.UIFormAssetName: Assets/Game/BuildResources/UI/Prefabs/B.prefab "
                      "luaData.LastLuaData.GroupName UI"))
      << log.All();
  EXPECT_FALSE(ui->HasUIForm(c));
  ASSERT_TRUE(ui->HasUIForm(backToB));
  EXPECT_THAT(take(), testing::Contains("B OnOpen 1 b")) << "B reopens with the record it had";
  const int backToA = logicOf(backToB)->BackUI();
  Settle();
  ASSERT_TRUE(ui->HasUIForm(backToA));
  // A was opened in "Main" while B and C used "UI", so the group must come from A's record and not
  // from the form being left.
  EXPECT_EQ(ui->GetUIForm(backToA)->GetUIGroup()->Name(), "Main");
  EXPECT_EQ(logicOf(backToA)->LuaData(), recordOfA);
  // A was opened directly and not through ChangeUI, so nothing lies behind it.
  EXPECT_EQ(logicOf(backToA)->BackUI(), -1);
  player.RunFrame();
  EXPECT_FALSE(ui->HasUIForm(backToA)) << "the last BackUI still closes its form";
}

TEST_F(UILogicTest, APooledFormOpenedAgainKeepsItsFirstBinding) {
  WriteForm("Pool", "Shared");
  AddScript("ui.first", ScriptsForm("First"));
  AddScript("ui.second", ClassForm("Second"));
  const int first = open("Pool", "Game.Runtime.UILuaData('ui.first', 1)");
  // Closing and running a frame lets the form be reused by the next open of the same name.
  ui->CloseUIForm(first, {});
  player.RunFrame();
  take();
  const int second = open("Pool", "Game.Runtime.UILuaData('ui.second', 2, Game.Runtime.LuaType.ClassObj)");
  // The callback belongs to the first script, but the argument 2 comes from the second record.
  EXPECT_THAT(take(), testing::Contains("First OnOpen 1 2"));
  EXPECT_EQ(logicOf(second)->LuaData()->fn, "ui.second") << "only the record is replaced";
  // The second record asks for ClassObj, yet the method is still the plain-script kind chosen at
  // the first open.
  EXPECT_NE(dynamic_cast<UILogic::ScriptsMethod*>(logicOf(second)->Method()), nullptr);
}

TEST_F(UILogicTest, ClosingAFormDeletesItsOwnTimersOnly) {
  WriteForm("A", "Shared");
  WriteForm("B", "Shared");
  // Both forms run this script, but `ticks` and `timer` are globals of each form's own
  // environment, so the counts stay separate.
  AddScript("ui.ticking", R"(
    ticks = 0
    function OnOpen() timer = self:CreateTimer(20, 20, function() ticks = ticks + 1; return true end) end
    function Stop() self:DeleteTimer(timer) end)");
  UILogic* a = logicOf(open("A", "Game.Runtime.UILuaData('ui.ticking')"));
  UILogic* b = logicOf(open("B", "Game.Runtime.UILuaData('ui.ticking')"));
  ASSERT_EQ(a->TimerList().size(), 1u);
  ASSERT_EQ(b->TimerList().size(), 1u);
  auto ticks = [](UILogic* logic) { return logic->Method()->scriptEnv.Get<int>("ticks"); };
  ui->CloseUIForm(a->GetUIForm(), {});
  // Checked before any frame runs: the timers go during the close itself.
  EXPECT_TRUE(a->TimerList().empty());
  // Timers may have fired while the forms settled, so later counts are compared with these values
  // and not with zero.
  const int aTicks = ticks(a), bTicks = ticks(b);
  for (int i = 0; i < 4; ++i) player.RunFrame();
  EXPECT_EQ(ticks(a), aTicks);
  // B is the control: its count rising proves the frames were long enough for a timer to fire, so
  // A's standstill means its timer is gone.
  EXPECT_GT(ticks(b), bTicks);
  b->Method()->scriptEnv.Get<Lua::LuaFunction>("Stop").Call();
  EXPECT_TRUE(b->TimerList().empty());
  const int stopped = ticks(b);
  for (int i = 0; i < 3; ++i) player.RunFrame();
  EXPECT_EQ(ticks(b), stopped);
}

}  // namespace
}  // namespace Game::Runtime
