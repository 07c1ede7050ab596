/*
 * Exercises what an open form offers its scripts: windows made from a package, names bound to
 * script variables, text typed out letter by letter, entities and videos shown inside the UI, and
 * a wait of one frame. open() runs Lua to open a form and hands back its UILogic, which the tests
 * then call directly. Results are read from the script's environment, the UI tree and the entity
 * component. Loads finish in later frames, so the tests run the player until a condition holds.
 * Many tests end with close(), after which timers, entities and videos must be gone while windows
 * are just hidden.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "UIFormFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/entity/Entity.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIForm.h"
#include "game/core/ClientApp.h"
#include "game/ui/GetOrCreateWindowEventArgs.h"
#include "game/ui/UIInjection.h"
#include "game/ui/UILogic.h"
#include "game/ui/UILuaData.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "uikit/EventContext.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GLoader.h"
#include "uikit/GRoot.h"
#include "uikit/GTextField.h"
#include "uikit/GoWrapper.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {
namespace {

using TestSupport::LogCapture;
using TestSupport::PlayerFrames;

// "Main" holds a close button, prefixed names ("mx_box" a component holding
// "mx_inner"), an effect slot "ef_spark", a plain graph "slot", a 32 x 16
// loader "screen" and an empty text "line"; "Side" is a second window.
const char* kItems = R"([
  {"id": "c2", "name": "Box", "type": "component", "size": [50, 50],
   "children": [{"type": "graph", "name": "mx_inner", "size": [5, 5]}, {"type": "text", "name": "label", "text": "x"}]},
  {"id": "c0", "name": "Main", "type": "component", "size": [400, 300],
   "children": [{"type": "graph", "name": "_CloseUIButton", "size": [20, 20]},
                {"type": "text", "name": "mx_title", "text": "hi"},
                {"type": "graph", "name": "ef_spark", "size": [10, 10]},
                {"type": "component", "name": "mx_box", "src": "c2"},
                {"type": "graph", "name": "slot", "size": [10, 10]},
                {"type": "loader", "name": "screen", "size": [32, 16]},
                {"type": "text", "name": "line", "text": ""}]},
  {"id": "c3", "name": "Side", "type": "component", "size": [100, 50],
   "children": [{"type": "text", "name": "t", "text": "x"}]}])";

const std::string kEntities = "Assets/Game/BuildResources/Entity/";

class UIFormServicesTest : public UIFormFixture {
 protected:
  // Svc and SvcClass are two forms over one package. A closed form is pooled and comes back when
  // its name is opened again, so a test that needs two separate logics opens two names.
  void SetUp() override {
    UIFormFixture::SetUp();
    const std::vector<std::string> files = WritePackage("Svc", kItems);
    WriteFormOver("Svc", "Svc", files);
    WriteFormOver("SvcClass", "Svc", files);
    temp.Write("Assets/Game/BuildResources/Effect/Prefabs/spark.prefab", R"({"name": "spark"})");
    temp.Write(kEntities + "Orb.prefab", R"({"name": "Orb", "children": [
      {"name": "Body", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Engine.Animator"}]}]})");
    temp.Write(kEntities + "Cube.prefab", R"({"name": "Cube"})");
    // The callbacks append to attached, a global of the script's own environment, which is where
    // the helper attached() reads it. They run with the UI object, the entity or model, and the
    // user data.
    AddScript("ui.plain", "attached = {}\n"
                          "function OnAttachEntity(graph, entity, userData)\n"
                          "  attached[#attached + 1] = graph.name .. ' ' .. entity.Id .. ' ' .. tostring(userData)\n"
                          "end\n"
                          "function OnAttachLoadingModel(graph, model, userData)\n"
                          "  attached[#attached + 1] = 'model ' .. graph.name .. ' ' .. model.name\n"
                          "end\n"
                          "waited = 0\n"
                          "function Wait() self:WaitOneFrame(function() waited = waited + 1 end) end\n");
  }

  // luaData is Lua source pasted into the call, not a value, so a caller can choose any
  // constructor of the record. The result is null if the form isn't there after loading or its
  // logic is of another type.
  UILogic* open(const std::string& luaData = "Game.Runtime.UILuaData('ui.plain')", const std::string& form = "Svc") {
    const int id = static_cast<int>(
        Run("return Game.Runtime.ClientApp.UI:OpenUI('" + form + "', 'UI', " + luaData + ")")[0].AsInt());
    Settle();
    Framework::UIForm* opened = ui->GetUIForm(id);
    return opened != nullptr ? dynamic_cast<UILogic*>(opened->Logic()) : nullptr;
  }
  // The frame after the call lets the form finish closing before the test looks at what is left.
  void close(UILogic* logic) {
    ui->CloseUIForm(logic->GetUIForm(), {});
    player.RunFrame();
  }
  // Null means that the script has no variable of this name, so it serves as the check that
  // nothing was bound.
  static UIKit::GObject* bound(UILogic* logic, const std::string& name) {
    const auto value = logic->Method()->scriptEnv.Get<Reflect::Variant>(name);
    return value.IsNil() ? nullptr : Reflect::Convert<UIKit::GObject*>::From(value);
  }
  // Dots in the path step into components: "mx_box.mx_inner" is the graph inside the box.
  static UIKit::GObject* child(UIKit::GObject* window, const std::string& path) {
    return window->asCom()->GetChildByPath(path);
  }
  static UIKit::GGraph* graph(UIKit::GObject* window, const std::string& name) {
    return dynamic_cast<UIKit::GGraph*>(child(window, name));
  }
  // Copies the Lua list, whose indices start at 1, so the result doesn't change when later
  // callbacks add to the table.
  std::vector<std::string> attached(UILogic* logic) {
    auto table = logic->Method()->scriptEnv.Get<Lua::LuaTable>("attached");
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= table.Length(); ++i) out.push_back(table.Get<std::string>(static_cast<lua_Integer>(i)));
    return out;
  }
  // True once the logic waits for no entity; false if the frames run out first.
  bool settleEntities(UILogic* logic) {
    return PlayerFrames::RunUntil(player, [&] { return logic->WaitEntitysID().empty(); });
  }
};

TEST_F(UIFormServicesTest, PrefixedNamesBindIntoScriptsAndClassObjectsAndEffectNamesShowEffects) {
  // Automatic binding is switched on before the window is made, because names are bound as part of
  // making it. In a plain script self is the logic, while a class object reaches it through
  // self.Logic.
  AddScript("ui.auto", "function OnOpen() self:SetAutoInjectionVariable(true); self:GetOrCreateWindow('Main') end");
  AddScript("ui.autoclass", R"(
    local C = {}
    C.__index = C
    function C.new() return setmetatable({}, C) end
    function C:OnOpen() self.Logic:SetAutoInjectionVariable(true); self.Logic:GetOrCreateWindow('Main') end
    return C)");
  const std::pair<const char*, const char*> conventions[] = {
      {"Svc", "Game.Runtime.UILuaData('ui.auto')"},
      {"SvcClass", "Game.Runtime.UILuaData('ui.autoclass', nil, Game.Runtime.LuaType.ClassObj)"}};
  for (const auto& [form, luaData] : conventions) {
    SCOPED_TRACE(luaData);
    UILogic* logic = open(luaData, form);
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->WindowCount(), 1u);
    UIKit::GObject* main = UIKit::GRoot::inst().GetChild("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(bound(logic, "mx_title"), child(main, "mx_title"));
    EXPECT_EQ(bound(logic, "mx_box"), child(main, "mx_box"));
    EXPECT_EQ(bound(logic, "mx_inner"), child(main, "mx_box.mx_inner")) << "children are scanned too";
    EXPECT_EQ(bound(logic, "slot"), nullptr);
    EXPECT_EQ(bound(logic, "ef_spark"), nullptr) << "an effect name binds no variable";

    // The effect arrives some frames later, so its id is read only when nothing is awaited. The
    // prefix picks the kind and the rest picks the asset: "ef_spark" shows spark.prefab from the
    // Effect folder, in the entity group Effect.
    ASSERT_TRUE(settleEntities(logic));
    const int effect = logic->PoolEntity(graph(main, "ef_spark"));
    Framework::Entity* shown = entities->GetEntity(effect);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->EntityAssetName(), "Assets/Game/BuildResources/Effect/Prefabs/spark.prefab");
    EXPECT_EQ(shown->GetEntityGroup()->Name(), "Effect");
    EXPECT_EQ(graph(main, "ef_spark")->displayObject()->wrapTarget(), shown->gameObject());
    EXPECT_EQ(logic->PoolEntity(graph(main, "ef_spark")), effect);
    close(logic);
    // Closing only hides the window. Without this, the second round's GetChild("Main") could find
    // the first round's window, which is still under the root.
    main->Dispose();
  }
}

TEST_F(UIFormServicesTest, ExplicitBindingsLogWhereAPathBreaksAndTheMainWindowGetsItsCloseButton) {
  UILogic* logic = open();
  ASSERT_NE(logic, nullptr);
  using Ref = Reflect::Ref<Injection>;
  // The inner paths cover three outcomes. "mx_box.mx_inner" is found. "mx_title.a.b" stops at
  // mx_title, a text with no children, so the text itself is bound and the message names "a".
  // "mx_box.nothing" reaches the box but finds no such child, so nothing is bound.
  logic->InjectionVariable({
      Reflect::MakeRef<UIInjection>("win", "Main",
                                    std::vector<Ref>{Reflect::MakeRef<Injection>("inner", "mx_box.mx_inner"),
                                                     Reflect::MakeRef<Injection>("notCom", "mx_title.a.b"),
                                                     Reflect::MakeRef<Injection>("missing", "mx_box.nothing")}),
      Reflect::MakeRef<UIInjection>("second", "Main", std::vector<Ref>{Reflect::MakeRef<Injection>("x", "slot")})});
  // Capture starts after the form has opened, so just the messages from making the window are
  // collected.
  LogCapture log;
  UIKit::GObject* main = logic->GetOrCreateWindow("Main", nullptr, false);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(bound(logic, "win"), main);
  EXPECT_EQ(bound(logic, "inner"), child(main, "mx_box.mx_inner"));
  EXPECT_EQ(bound(logic, "notCom"), child(main, "mx_title")) << "bound to the last object reached";
  EXPECT_EQ(bound(logic, "missing"), nullptr);
  EXPECT_EQ(bound(logic, "second"), nullptr) << "only the first entry of a window counts";
  EXPECT_EQ(bound(logic, "x"), nullptr);
  // Collected before the request for "Nothing" below, so anything logged for that unknown window
  // stays out of the comparison, which is exact and in order.
  std::vector<std::string> errors;
  for (const auto& [kind, text] : log.Entries())
    if (kind == Engine::LogType::Error) errors.push_back(text);
  EXPECT_THAT(errors, testing::ElementsAre("child.asCom ComponentName: mx_title.a.b   a",
                                           "ComponentName: mx_box.nothing   nothing"));
  EXPECT_EQ(bound(logic, "mx_title"), nullptr) << "prefixes bind only when asked";
  EXPECT_EQ(logic->GetOrCreateWindow("Nothing", nullptr, false), nullptr);

  UIKit::GObject* button = child(main, "_CloseUIButton");
  ASSERT_EQ(logic->m_CloseBttun.Get(), button);
  const int serial = logic->GetUIForm()->SerialId();
  // The click is made by hand, with the button as both sender and initiator, and handed straight
  // to the button's listeners.
  UIKit::EventContext click;
  click.sender = click.initiator = button;
  button->onClick().Call(click);
  // No form is loading now, so this serves to run the frame in which the form closes.
  Settle();
  EXPECT_FALSE(ui->HasUIForm(serial)) << "the close button closes the form";
}

TEST_F(UIFormServicesTest, BindingsStoredWithTheFormsAssetAreUsed) {
  // Written by hand because WriteFormOver has no way to store fields of the logic. The bindings
  // are the same kind that InjectionVariable takes, but here no code sets them: they come in with
  // the template.
  temp.Write("Assets/Game/BuildResources/UI/Prefabs/Stored.prefab", R"({"name": "Stored", "components": [
    {"type": "Game.Runtime.UIAssets", "fields": {"PackageName": "Svc", "Depends": [
      "Assets/Game/BuildResources/UI/Svc/Svc_fui.bytes", "Assets/Game/BuildResources/UI/Svc/Svc_atlas0.png"]}},
    {"type": "Game.Runtime.UILogic", "fields": {"m_UIComponentInjections": [
      {"WindowName": "win", "ComponentName": "Main",
       "injections": [{"VariableName": "inner", "ComponentName": "mx_box.mx_inner"}]}]}}]})");
  UILogic* logic = open("Game.Runtime.UILuaData('ui.plain')", "Stored");
  ASSERT_NE(logic, nullptr);
  UIKit::GObject* main = logic->GetOrCreateWindow("Main", nullptr, false);
  EXPECT_EQ(bound(logic, "win"), main);
  EXPECT_EQ(bound(logic, "inner"), child(main, "mx_box.mx_inner"));
}

TEST_F(UIFormServicesTest, AMainWindowWithoutCloseButtonLeavesItNone) {
  // The default package's Main has no "_CloseUIButton", unlike the one in Svc.
  WriteForm("Plain", "Plain");
  const int id = static_cast<int>(
      Run("return Game.Runtime.ClientApp.UI:OpenUI('Plain', 'UI', Game.Runtime.UILuaData('ui.plain'))")[0].AsInt());
  Settle();
  auto* logic = dynamic_cast<UILogic*>(ui->GetUIForm(id)->Logic());
  ASSERT_NE(logic->GetOrCreateWindow("Main", nullptr, false), nullptr);
  EXPECT_EQ(logic->m_CloseBttun.Get(), nullptr);
}

// A copy of one window event's fields. Events go back to a pool and are cleared, so the test can't
// keep the event itself and read it later.
struct WindowEvent {
  std::string asset, window, group;
  int serial = 0;
  UIKit::GObject* object = nullptr;
  UILuaData* data = nullptr;
};
// At file scope because the handler is a plain function and can't capture a local. The test
// empties it before it subscribes.
std::vector<WindowEvent> windowEvents;
void recordWindow(Reflect::Object*, Framework::GameEventArgs& e) {
  // The cast holds because the function is subscribed under this event type's id and no other.
  auto& w = static_cast<GetOrCreateWindowEventArgs&>(e);
  windowEvents.push_back({w.UIAssetName, w.WindowName, w.GroupName, w.SerialId, w.Window.Get(),
                          UILuaData::From(w.UserData).Get()});
}

TEST_F(UIFormServicesTest, WindowsAreMadeOnceAnnouncedEachTimeHiddenOnCloseAndFollowTheFormDepth) {
  windowEvents.clear();
  ClientApp::Event()->Subscribe(GetOrCreateWindowEventArgs::EventId(), Framework::EventHandler::Of(&recordWindow));
  UILogic* logic = open();
  UIKit::GObject* side = logic->GetOrCreateWindow("Side", nullptr, false);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(side->parent(), &UIKit::GRoot::inst());
  EXPECT_TRUE(side->asCom()->drawCallBatching);

  UIKit::GComponent* holder = UIKit::UIPackage::CreateObjectOf("Svc", "Box")->asCom();
  UIKit::GRoot::inst().AddChild(holder);
  // The handle becomes null if the label is disposed, which tells a child that was merely removed
  // from one that was destroyed.
  Reflect::Handle<UIKit::GObject> other(holder->GetChild("label"));
  // The window exists already, so this call moves it from the root to holder. With true as the
  // last argument the new parent is emptied: Box starts with mx_inner and label and ends with Side
  // as its one child.
  EXPECT_EQ(logic->GetOrCreateWindow("Side", holder, true), side) << "made once";
  EXPECT_EQ(side->parent(), holder);
  ASSERT_EQ(holder->numChildren(), 1);
  ASSERT_NE(other.Get(), nullptr) << "removed, not disposed";
  EXPECT_EQ(other->parent(), nullptr);

  UIKit::GObject* main = logic->GetOrCreateWindow("Main", nullptr, false);
  // Main is stretched to the size of the root, though the package gives it 400 by 300.
  EXPECT_EQ(main->size(), UIKit::GRoot::inst().size());
  logic->OnDepthChanged(200, 3);
  // The group's depth plus the form's depth within it: 200 + 3.
  EXPECT_EQ(main->sortingOrder(), 203);

  // The events are queued and reach the handler in the next frame. There are three for two
  // windows: Side, Side again when it was moved, then Main.
  player.RunFrame();
  ASSERT_EQ(windowEvents.size(), 3u);
  const WindowEvent& first = windowEvents[0];
  EXPECT_EQ(first.asset, "Svc");
  EXPECT_EQ(first.window, "Side");
  EXPECT_EQ(first.group, "UI");
  EXPECT_EQ(first.serial, logic->GetUIForm()->SerialId());
  EXPECT_EQ(first.object, side);
  EXPECT_EQ(first.data, logic->LuaData());
  EXPECT_EQ(windowEvents[2].window, "Main");

  close(logic);
  EXPECT_FALSE(side->visible());
  EXPECT_FALSE(main->visible());
  UILogic* again = open();
  ASSERT_EQ(again, logic) << "the pooled form";
  EXPECT_EQ(logic->GetOrCreateWindow("Main", nullptr, false), main);
  EXPECT_FALSE(main->visible()) << "the script shows it again itself";
  // The windows stay with the pooled logic, so opening the form again makes no new ones.
  EXPECT_EQ(logic->WindowCount(), 2u);
  ClientApp::Event()->Unsubscribe(GetOrCreateWindowEventArgs::EventId(), Framework::EventHandler::Of(&recordWindow));
}

TEST_F(UIFormServicesTest, PrintTextRestartedKeepsOneTimerAndOnlyTheLastCompletionRuns) {
  UILogic* logic = open();
  auto* line = dynamic_cast<UIKit::GTextField*>(child(logic->GetOrCreateWindow("Main", nullptr, false), "line"));
  ASSERT_NE(line, nullptr);
  int completed = 0;
  logic->PrintText(line, "abcdef", 20, [&] { completed += 1; });
  EXPECT_EQ(line->visibleCharacters(), 0);
  // The bounds ask just that typing is under way after three frames, not for an exact number of
  // letters.
  PlayerFrames::Run(player, 3);
  // The entry belongs to the text field and outlives a restart, so info stays valid below. Its
  // TimerID changes with each run and is -1 when no run is active.
  const UILogic::TypingEffectInfo* info = logic->Typing(line);
  ASSERT_NE(info, nullptr);
  const int firstTimer = info->TimerID;
  EXPECT_GT(line->visibleCharacters(), 0);
  EXPECT_LT(line->visibleCharacters(), 6);

  // The two completions add 1 and 10, so the sum tells which ran: 10 means the second alone, 11
  // would mean both.
  logic->PrintText(line, "xyz", 20, [&] { completed += 10; });
  EXPECT_NE(info->TimerID, firstTimer);
  EXPECT_EQ(logic->TimerList(), std::vector<int>{info->TimerID});
  EXPECT_EQ(line->visibleCharacters(), 0);
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return info->TimerID == -1; }));
  EXPECT_EQ(completed, 10);
  EXPECT_EQ(line->text(), "xyz");
  EXPECT_EQ(line->visibleCharacters(), -1) << "all of it shows";
  EXPECT_TRUE(logic->TimerList().empty());

  // A completion that starts the field again is not cut short by its own end.
  int chained = 0;
  logic->PrintText(line, "ab", 20, [&] {
    // The first completion sets chained to 1 and starts "cd", whose own completion makes it 2. If
    // the first run cleared the field's timer after calling its completion, it would stop the new
    // run and chained would stay at 1.
    if (++chained == 1) logic->PrintText(line, "cd", 20, [&] { ++chained; });
  });
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return chained == 2; }));
  EXPECT_EQ(line->text(), "cd");
  EXPECT_TRUE(logic->TimerList().empty());
}

TEST_F(UIFormServicesTest, CancelPrintShowsAllCallsTheCompletionOnceAndCloseCancelsSilently) {
  UILogic* logic = open();
  auto* line = dynamic_cast<UIKit::GTextField*>(child(logic->GetOrCreateWindow("Main", nullptr, false), "line"));
  int completed = 0;
  logic->PrintText(line, "abcdef", 20, [&] { ++completed; });
  player.RunFrame();
  // With both flags set, the whole text shows and the completion runs inside the call, with no
  // frame needed.
  logic->CancelPrint(line, true, true);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(line->visibleCharacters(), -1);
  EXPECT_EQ(logic->Typing(line)->TimerID, -1);
  EXPECT_TRUE(logic->TimerList().empty());
  logic->CancelPrint(line, true, true);
  EXPECT_EQ(completed, 1) << "the completion is forgotten";

  logic->PrintText(line, "abcdef", 20, [&] { ++completed; });
  close(logic);
  // Closing removes the entry itself, whereas a cancel keeps it with TimerID -1.
  EXPECT_EQ(logic->Typing(line), nullptr);
  // Time for a timer that had survived the close to go on and call its completion.
  PlayerFrames::Run(player, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(UIFormServicesTest, AnEntityTakesItsPlaceholderIsReusedReplacedAndHiddenWithTheForm) {
  UILogic* logic = open();
  UIKit::GGraph* slot = graph(logic->GetOrCreateWindow("Main", nullptr, false), "slot");
  // The id is returned at once, and the entity itself comes later. Until then the id is in the
  // waiting list and the script has not been called.
  const int orb = logic->AttachEntity(slot, kEntities + "Orb.prefab", "Role", std::any(Reflect::Variant("u1")));
  EXPECT_EQ(logic->WaitEntitysID(), std::vector<int>{orb});
  EXPECT_TRUE(attached(logic).empty()) << "never inside the call";
  ASSERT_TRUE(settleEntities(logic));
  Framework::Entity* shown = entities->GetEntity(orb);
  ASSERT_NE(shown, nullptr);
  UIKit::GoWrapper* wrapper = slot->displayObject();
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->wrapTarget(), shown->gameObject());
  EXPECT_TRUE(wrapper->supportStencil);
  // The queue is 3000 while an entity is wrapped and goes back to 2000 when the form closes, as
  // checked at the end.
  EXPECT_EQ(wrapper->renderQueue, 3000);
  EXPECT_EQ(logic->PoolEntity(slot), orb);
  // The animator sits on the child Body, so it must be looked for below the entity's root. With
  // unscaled time its animation goes on while the game's time is paused.
  EXPECT_EQ(shown->gameObject()->GetComponentInChildren<Engine::Animator>()->updateMode(),
            Engine::AnimatorUpdateMode::UnscaledTime);
  EXPECT_THAT(attached(logic), testing::ElementsAre("slot " + std::to_string(orb) + " u1"));

  // Same graph and same asset, so the entity already there is kept and its id returned. No load is
  // needed, and this time the script is called inside the call itself, with the new user data.
  EXPECT_EQ(logic->AttachEntity(slot, kEntities + "Orb.prefab", "Role", std::any(Reflect::Variant("u2"))), orb);
  EXPECT_TRUE(logic->WaitEntitysID().empty()) << "the shown entity is reused";
  EXPECT_EQ(attached(logic).back(), "slot " + std::to_string(orb) + " u2");

  // Another asset on the same graph gets an entity of its own, and once that has arrived the old
  // one is hidden.
  const int cube = logic->AttachEntity(slot, kEntities + "Cube.prefab", "Role");
  EXPECT_NE(cube, orb);
  ASSERT_TRUE(settleEntities(logic));
  EXPECT_EQ(logic->PoolEntity(slot), cube);
  EXPECT_FALSE(entities->HasEntity(orb)) << "the entity it replaced is hidden";
  ASSERT_TRUE(entities->HasEntity(cube));
  // A handle, so that after the close the test can tell a hidden object from a destroyed one.
  Reflect::Handle<Engine::GameObject> cubeObject(entities->GetEntity(cube)->gameObject());

  // A second graph gets an entity that is still loading when the form closes. The request has to
  // be cancelled, or the entity would arrive for a form that is gone.
  const int pending = logic->AttachEntity(graph(logic->GetOrCreateWindow("Main", nullptr, false), "ef_spark"),
                                          kEntities + "Orb.prefab", "Role");
  ASSERT_TRUE(entities->IsLoadingEntity(pending));
  close(logic);
  EXPECT_FALSE(entities->HasEntity(cube));
  EXPECT_FALSE(entities->HasEntity(pending));
  EXPECT_FALSE(entities->IsLoadingEntity(pending));
  // The wrapper can still be read because the window is hidden and not disposed.
  EXPECT_EQ(wrapper->wrapTarget(), nullptr);
  EXPECT_EQ(wrapper->renderQueue, 2000);
  ASSERT_NE(cubeObject.Get(), nullptr) << "hidden into its group's pool, not destroyed";
  EXPECT_FALSE(cubeObject->activeSelf());
  // 0 stands for a graph without an entity.
  EXPECT_EQ(logic->PoolEntity(slot), 0);
  EXPECT_TRUE(logic->WaitEntitysID().empty());
}

TEST_F(UIFormServicesTest, TheLoadingModelHoldsThePlaceUntilTheEntityArrives) {
  // The test owns this template and LoadingModel only points at it, so the static is set back to
  // null before the test ends.
  auto model = Engine::ObjectTemplate::Parse(R"({"name": "Spinner"})", "loading_model");
  ClientApp::LoadingModel = Reflect::Handle<Engine::ObjectTemplate>(model.get());
  UILogic* logic = open();
  UIKit::GGraph* slot = graph(logic->GetOrCreateWindow("Main", nullptr, false), "slot");
  const int orb = logic->AttachEntity(slot, kEntities + "Orb.prefab", "Role", {}, true);
  // The copy of the model is in the graph as soon as AttachEntity returns, and the script has been
  // told of it. No frame has run yet.
  Reflect::Handle<Engine::GameObject> copy(slot->displayObject()->wrapTarget());
  ASSERT_NE(copy.Get(), nullptr);
  EXPECT_EQ(copy->name(), "Spinner(Clone)");
  EXPECT_THAT(attached(logic), testing::ElementsAre("model slot Spinner(Clone)"));
  ASSERT_TRUE(settleEntities(logic));
  // Destroying an object takes effect within a frame, so one more runs before the handle is
  // checked.
  player.RunFrame();
  EXPECT_EQ(copy.Get(), nullptr) << "the model is destroyed when the entity takes its place";
  EXPECT_EQ(slot->displayObject()->wrapTarget(), entities->GetEntity(orb)->gameObject());
  ClientApp::LoadingModel = nullptr;
}

// Adds a real clip to the content and moves the persistent data path into the temp folder, where
// the video is written out before it plays.
class UIFormVideoTest : public UIFormServicesTest {
 protected:
  void SetUp() override {
    UIFormServicesTest::SetUp();
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "samples/demo/Videos/intro.webm", std::ios::binary);
    // The asset's name ends in ".webm.bytes", while PlayVideo is given "clip.webm".
    temp.Write("Assets/Game/BuildResources/Videos/clip.webm.bytes",
               std::string(std::istreambuf_iterator<char>(in), {}));
    Engine::Application::SetPersistentDataPath((temp.Path() / "data").string());
  }
  void TearDown() override {
    Engine::Application::SetPersistentDataPath(persistent);
    UIFormServicesTest::TearDown();
  }
  // Initialised when the fixture is constructed, before SetUp changes the path, so it holds the
  // earlier value for TearDown to restore.
  const std::string persistent = Engine::Application::persistentDataPath();
};

TEST_F(UIFormVideoTest, AVideoIsWrittenOutPreparedShownInItsLoaderStoppedAtItsEndAndWithItsForm) {
  UILogic* logic = open();
  auto* screen = dynamic_cast<UIKit::GLoader*>(child(logic->GetOrCreateWindow("Main", nullptr, false), "screen"));
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> calls;
  // Makes a callback that records its label, or "other" if it is called with a loader that isn't
  // screen.
  auto note = [&](const char* what) {
    return [&calls, what, screen](UIKit::GLoader* loader) { calls.push_back(loader == screen ? what : "other"); };
  };
  logic->PlayVideo(screen, "clip.webm", note("prepared"), note("ended"));
  // The loader is taken from the first call on, even before the clip has loaded, so this request
  // is dropped along with both its callbacks.
  logic->PlayVideo(screen, "clip.webm", note("second prepared"), note("second ended"));
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return !calls.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"prepared"}) << "one video a loader";
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.Path() / "data/deVideos/clip.webm"));
  const UILogic::videoRes* res = logic->Video(screen);
  ASSERT_NE(res, nullptr);
  // Held apart from the video's entry, which is gone after the end, so the test can still see that
  // the object is destroyed.
  Reflect::Handle<Engine::GameObject> video(res->video.Get());
  auto* target = dynamic_cast<Engine::RenderTexture*>(screen->texture());
  ASSERT_NE(target, nullptr);
  // The target takes the loader's size from the package, 32 by 16, and not the clip's.
  EXPECT_EQ(target->width(), 32);
  EXPECT_EQ(target->height(), 16);
  EXPECT_EQ(target->depth(), 24);

  // The second entry must be the first request's end, as the second request added nothing.
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return calls.size() == 2; }));
  EXPECT_EQ(calls.back(), "ended");
  EXPECT_EQ(logic->Video(screen), nullptr) << "stopped at its loop point";
  EXPECT_EQ(screen->texture(), nullptr);
  player.RunFrame();
  EXPECT_EQ(video.Get(), nullptr);

  // Played again from its end, as a looping form does, then closed with the form.
  logic->PlayVideo(screen, "clip.webm", note("prepared"), note("ended"));
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return calls.size() == 3; }));
  Reflect::Handle<Engine::GameObject> again(logic->Video(screen)->video.Get());
  ASSERT_NE(again.Get(), nullptr);
  // close() runs a frame after it closes the form, which is enough for the video object to be
  // destroyed too.
  close(logic);
  EXPECT_EQ(logic->Video(screen), nullptr);
  EXPECT_EQ(again.Get(), nullptr);
  EXPECT_EQ(screen->texture(), nullptr);
}

TEST_F(UIFormVideoTest, ALoadOfAStoppedRequestIsDroppedAFailedLoadFreesTheLoaderAndANilLoaderIsLogged) {
  UILogic* logic = open();
  auto* screen = dynamic_cast<UIKit::GLoader*>(child(logic->GetOrCreateWindow("Main", nullptr, false), "screen"));
  std::vector<std::string> prepared;
  logic->PlayVideo(screen, "clip.webm", [&](UIKit::GLoader*) { prepared.push_back("stopped"); }, nullptr);
  // Stopped in the same frame in which it was asked for, so its load is still on the way.
  logic->StopVideo(screen);
  EXPECT_EQ(logic->Video(screen), nullptr);
  // The stopped request's load may arrive while the new one waits: it must not take the loader.
  logic->PlayVideo(screen, "clip.webm", [&](UIKit::GLoader*) { prepared.push_back("played"); }, nullptr);
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return !prepared.empty(); }));
  // More frames for the stopped request's load to arrive and, if it were wrongly accepted, to add
  // "stopped".
  PlayerFrames::Run(player, 3);
  EXPECT_EQ(prepared, std::vector<std::string>{"played"});
  logic->StopVideo(screen);
  EXPECT_EQ(screen->texture(), nullptr);

  logic->PlayVideo(screen, "missing.webm", [&](UIKit::GLoader*) { prepared.push_back("missing"); }, nullptr);
  // The loader is taken while the load is pending, so the null that follows comes from the failure
  // and not from a refused request.
  ASSERT_NE(logic->Video(screen), nullptr);
  ASSERT_TRUE(PlayerFrames::RunUntil(player, [&] { return logic->Video(screen) == nullptr; }))
      << "a failed load frees the loader";
  // Still just "played": the prepared callback isn't called for a clip that can't be loaded.
  EXPECT_EQ(prepared.size(), 1u);

  LogCapture log;
  logic->PlayVideo(nullptr, "clip.webm", nullptr, nullptr);
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "loader is nil"));
}

TEST_F(UIFormServicesTest, WaitOneFrameRunsItsActionAtTheEndOfTheFrameOnceAndTheUICameraIsTheStages) {
  UILogic* logic = open();
  int calls = 0;
  // Starting the routine runs it up to its wait, so the action has not happened yet when Start
  // returns.
  Reflect::Ref<Engine::Coroutine> routine = Engine::Coroutine::Start(UILogic::WaitOneFrame([&] { ++calls; }));
  ASSERT_TRUE(routine);
  EXPECT_EQ(calls, 0);
  player.RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(routine->isDone());
  // A further frame shows that the action doesn't repeat.
  player.RunFrame();
  EXPECT_EQ(calls, 1);

  Lua::LuaTable env = logic->Method()->scriptEnv;
  // The same wait asked for from Lua, where the script's Wait() passes a function to
  // self:WaitOneFrame. It too must hold back until the frame has run.
  env.Get<Lua::LuaFunction>("Wait").Call();
  EXPECT_EQ(env.Get<int>("waited"), 0);
  player.RunFrame();
  EXPECT_EQ(env.Get<int>("waited"), 1);

  Engine::Camera* stageCamera = UIKit::Stage::inst().stageCamera();
  ASSERT_NE(stageCamera, nullptr);
  EXPECT_EQ(logic->GetUICamera(), stageCamera);
}

}  // namespace
}  // namespace Game::Runtime
