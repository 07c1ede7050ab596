/*
 * Opens and closes UI forms from C++ and from Lua, and compares the names of the forms that are
 * still loaded. A form loads over several frames, so open() settles before it returns, and a close
 * is followed by a frame before the names are read. Other tests follow the events sent along the
 * way: their count in the reference pool, the fields that scripts read, and what Fill and Clear do
 * to them. The last one checks the defaults of the data record that a form is opened with.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "UIFormFixture.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/ui/UIForm.h"
#include "game/core/ClientApp.h"
#include "game/ui/CloseUIFormEventArgs.h"
#include "game/ui/GetOrCreateWindowEventArgs.h"
#include "game/ui/OpenUIFormStartEventArgs.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UILuaData.h"
#include "uikit/GGraph.h"
#include "uikit/UIObjectFactory.h"

namespace Game::Runtime {
namespace {

class UIExtensionTest : public UIFormFixture {
 protected:
  // Returns when the form has loaded. A test that needs a form still loading calls
  // UIExtension::OpenUI itself.
  int open(const std::string& form, const std::string& group) {
    const int id = UIExtension::OpenUI(ui, form, group, Reflect::Ref<UILuaData>(new UILuaData("ui.empty")));
    Settle();
    return id;
  }
  // Sorted, so that the expectations don't depend on the order in which the UI component lists its
  // forms.
  std::vector<std::string> openNames() {
    std::vector<std::string> names;
    for (Framework::UIForm* form : ui->GetAllLoadedUIForms()) names.push_back(form->gameObject()->name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The base SetUp comes first because it creates the Lua component that AddScript uses. The four
  // forms share one package, and Holder differs from the others in its logic type.
  void SetUp() override {
    UIFormFixture::SetUp();
    AddScript("ui.empty", "");
    for (const char* form : {"A", "B", "C"}) WriteForm(form, "Shared");
    WriteForm("Holder", "Shared", "Game.Runtime.UIPackageLogic");
  }
};

TEST_F(UIExtensionTest, CloseAllUISparesTheFormsOfGroupPackage) {
  open("Holder", "Package");
  open("A", "UI");
  open("B", "Main");
  ASSERT_THAT(openNames(), testing::ElementsAre("A", "B", "Holder"));
  Run("Game.Runtime.ClientApp.UI:CloseAllUI()");
  // A and B are in different groups and both go, so the call isn't limited to one group.
  player.RunFrame();
  EXPECT_THAT(openNames(), testing::ElementsAre("Holder"));
}

TEST_F(UIExtensionTest, CloseGroupUIExSparesByFileNameWithoutExtensionOnly) {
  struct Case {
    const char* args;
    std::vector<std::string> left;
  };
  // A is spared by its bare name, but neither by its full path nor by "A.prefab". The order of the
  // list doesn't matter, and the number 7 in it does no harm. An empty list spares nothing in the
  // group. C is left in every case because it is in Main, which the call doesn't name.
  const Case cases[] = {
      {"{'A'}", {"A", "C"}},
      {"{'Assets/Game/BuildResources/UI/Prefabs/A.prefab', 'A.prefab'}", {"C"}},
      {"{'B', 'A', 7}", {"A", "B", "C"}},
      {"{}", {"C"}},
  };
  for (const Case& c : cases) {
    open("A", "UI");
    open("B", "UI");
    open("C", "Main");
    Run(std::string("Game.Runtime.ClientApp.UI:CloseGroupUIEx('UI', ") + c.args + ")");
    player.RunFrame();
    EXPECT_EQ(openNames(), c.left) << c.args;
    // C outlives every case, and A or B may too, so both groups are emptied before the next round
    // opens the same names.
    Run("Game.Runtime.ClientApp.UI:CloseGroupUI('UI') Game.Runtime.ClientApp.UI:CloseGroupUI('Main')");
    player.RunFrame();
    EXPECT_TRUE(openNames().empty()) << c.args;
  }
}

TEST_F(UIExtensionTest, SafeCloseIgnoresUnknownIdsAndClosesOneStillLoading) {
  const int a = open("A", "UI");
  Run("Game.Runtime.ClientApp.UI:SafeCloseUIForm(12345)");
  EXPECT_TRUE(ui->HasUIForm(a));
  // There is no Settle here, so the form is still loading when it is closed.
  const int loading = UIExtension::OpenUI(ui, "B", "UI", {});
  ASSERT_TRUE(ui->IsLoadingUIForm(loading));
  UIExtension::SafeCloseUIForm(ui, loading);
  // Running on until nothing is loading gives the cancelled form its chance to turn up late.
  Settle();
  EXPECT_FALSE(ui->HasUIForm(loading));
  EXPECT_THAT(openNames(), testing::ElementsAre("A"));
}

TEST_F(UIExtensionTest, AnOpenThatFailsGivesItsStartEventBackToThePool) {
  using Framework::ReferencePool;
  // The count is compared with its value before the call and not with zero, as other start events
  // may be in use.
  const std::size_t inUse = ReferencePool::GetUsingCount<OpenUIFormStartEventArgs>();
  EXPECT_THROW(UIExtension::OpenUI(ui, "A", "NoSuchGroup", {}), std::invalid_argument);
  EXPECT_EQ(ReferencePool::GetUsingCount<OpenUIFormStartEventArgs>(), inUse);
  // The start event must not be left in the queue either, where it would announce a form that was
  // never opened.
  EXPECT_EQ(ClientApp::Event()->EventCount(), 0u);
}

TEST_F(UIExtensionTest, ScriptsReadEveryFieldOfTheOpenAndCloseEvents) {
  // seen, record and id are globals, so the later Run calls can use them. The close handler looks
  // up record only when it fires, by which time it has been set.
  Run(R"(
    seen = {}
    local UI = Game.Runtime.ClientApp.UI
    Game.Runtime.ClientApp.Event:Subscribe(Game.Runtime.OpenUIFormStartEventArgs.EventId, function(sender, e)
      seen[#seen + 1] = table.concat({'start', tostring(sender == UI), e.SerialId, e.UIAssetName,
                                      e.UserData.fn}, ' ')
    end)
    Game.Runtime.ClientApp.Event:Subscribe(Game.Runtime.CloseUIFormEventArgs.EventId, function(sender, e)
      seen[#seen + 1] = table.concat({'close', sender:GetPackageName(), e.SerialId, e.GroupName, e.UIAssetName,
                                      tostring(e.UserData == record)}, ' ')
    end)
    record = Game.Runtime.UILuaData('ui.empty')
    id = UI:OpenUI('A', 'UI', record)
  )");
  Settle();
  Run("Game.Runtime.ClientApp.UI:GetUIForm(id).Logic:Close()");
  player.RunFrame();
  // The start event carries the full asset path, the close event just the form's name.
  // GetPackageName also gives "A", though the form's package is "Shared". Both events have serial
  // id 1, and the final "true" shows that the script gets back the very record it passed in.
  EXPECT_EQ(Run("return table.concat(seen, ' | ')")[0].AsString(),
            "start true 1 Assets/Game/BuildResources/UI/Prefabs/A.prefab ui.empty | close A 1 UI A true");
}

// The three Fill methods take their arguments in different orders, and the open event takes the
// serial id first. The values all differ, so a swapped pair would show.
TEST_F(UIExtensionTest, EventsFillInTheirOwnArgumentOrderAndClearTheirOwnFields) {
  UIKit::GObject* window = UIKit::UIObjectFactory::New<UIKit::GGraph>();
  auto open = Framework::ReferencePool::Acquire<OpenUIFormStartEventArgs>();
  open->Fill(3, "Assets/x.prefab", std::any(1));
  auto close = Framework::ReferencePool::Acquire<CloseUIFormEventArgs>();
  close->Fill("A", 4, "UI", std::any(2));
  auto made = Framework::ReferencePool::Acquire<GetOrCreateWindowEventArgs>();
  made->Fill("B", "Main", window, 5, "Tips", std::any(3));
  EXPECT_EQ(std::tie(open->SerialId, open->UIAssetName), std::make_tuple(3, std::string("Assets/x.prefab")));
  EXPECT_EQ(std::tie(close->UIAssetName, close->SerialId, close->GroupName),
            std::make_tuple(std::string("A"), 4, std::string("UI")));
  EXPECT_EQ(std::tie(made->UIAssetName, made->WindowName, made->SerialId, made->GroupName),
            std::make_tuple(std::string("B"), std::string("Main"), 5, std::string("Tips")));
  EXPECT_EQ(made->Window.Get(), window);

  open->Clear();
  close->Clear();
  made->Clear();
  EXPECT_EQ(std::tie(open->SerialId, open->UIAssetName), std::make_tuple(-1, std::string()));
  EXPECT_FALSE(open->UserData.has_value());
  // The close and window events keep their serial id, group and window name until the next Fill.
  EXPECT_EQ(std::tie(close->UIAssetName, close->SerialId, close->GroupName),
            std::make_tuple(std::string(), 4, std::string("UI")));
  EXPECT_FALSE(close->UserData.has_value());
  EXPECT_EQ(std::tie(made->UIAssetName, made->WindowName, made->SerialId), std::make_tuple(std::string(), std::string("Main"), 5));
  // A pooled event that kept its window would still point at it when next acquired.
  EXPECT_EQ(made->Window.Get(), nullptr);
  EXPECT_FALSE(made->UserData.has_value());
  // Handlers subscribe by id, so two event types with one id would reach each other's handlers.
  EXPECT_NE(OpenUIFormStartEventArgs::EventId(), CloseUIFormEventArgs::EventId());
  EXPECT_NE(CloseUIFormEventArgs::EventId(), GetOrCreateWindowEventArgs::EventId());
}

TEST_F(UIExtensionTest, UILuaDataHasThreeConstructorsWithTheirDefaults) {
  // Comparisons with nil and with the enum are made in Lua, so these results come back as plain
  // booleans.
  auto r = Run(R"(
    local a = Game.Runtime.UILuaData('x')
    local b = Game.Runtime.UILuaData('y', {n = 1})
    local c = Game.Runtime.UILuaData('z', 5, Game.Runtime.LuaType.ClassObj)
    return a.fn, a.userData == nil, a.luaType == Game.Runtime.LuaType.Scripts, a.UIFormAssetName, a.GroupName,
           a.LastLuaData == nil, b.userData.n, c.userData, c.luaType == Game.Runtime.LuaType.ClassObj
  )");
  // An assertion, because the lines below index r without a check of their own.
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[0].AsString(), "x");
  EXPECT_TRUE(r[1].AsBool());
  EXPECT_TRUE(r[2].AsBool());
  EXPECT_EQ(r[3].AsString(), "");
  EXPECT_EQ(r[4].AsString(), "");
  EXPECT_TRUE(r[5].AsBool());
  EXPECT_EQ(r[6].AsInt(), 1);
  EXPECT_EQ(r[7].AsInt(), 5);
  EXPECT_TRUE(r[8].AsBool());
}

}  // namespace
}  // namespace Game::Runtime
