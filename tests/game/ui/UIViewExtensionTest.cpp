/*
 * Exercises the helpers for UI objects, called both from C++ and from scripts. SetUp opens a form
 * so that the "Shop" package is loaded, then builds a "Main" component of its own and adds it to
 * the root. Scripts reach that component by its position among the root's children, so the order
 * in which tests add children matters. Objects handed to placeholders are watched through handles,
 * and a frame is run before checking whether they were destroyed.
 */
#include <gmock/gmock.h>

#include "UIFormFixture.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/frame/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "game/entity/EntityExtension.h"
#include "game/ui/GoWrapperDragDrop.h"
#include "game/ui/UIViewExtension.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"
#include "tween/TweenManager.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GList.h"
#include "uikit/GRoot.h"
#include "uikit/GoWrapper.h"
#include "uikit/Transition.h"
#include "uikit/UIObjectFactory.h"
#include "uikit/UIPackage.h"

namespace Game::Runtime {
namespace {

using UIKit::GObject;

// The fixture package's "Main": a text "title", a component "panel" (a graph
// "slot", an image "icon", a transition "t0") and a graph "dot"; Main has a
// transition "t0" too.
class UIViewExtensionTest : public UIFormFixture {
 protected:
  // The form must be open before CreateObjectOf() is called, since opening it is what loads the
  // package.
  void SetUp() override {
    UIFormFixture::SetUp();
    WriteForm("Shop", "Shop", "");
    const int id = ui->OpenUIForm("Assets/Game/BuildResources/UI/Prefabs/Shop.prefab", "UI", 0, false, {});
    Settle();
    ASSERT_TRUE(ui->HasUIForm(id));
    main = UIKit::UIPackage::CreateObjectOf("Shop", "Main")->asCom();
    UIKit::GRoot::inst().AddChild(main);
  }
  // Input was given the replay by reference while this fixture owns it, so it is taken out before
  // the member is destroyed. Tests without a replay skip this.
  void TearDown() override {
    if (replay) Engine::Input::RemoveSource(*replay);
    UIFormFixture::TearDown();
  }
  UIKit::GComponent* main = nullptr;
  std::unique_ptr<Engine::InputReplay> replay;
};

TEST_F(UIViewExtensionTest, FindChildWalksADottedPathThroughComponentsOnly) {
  GObject* panel = main->GetChild("panel");
  // The cases cover a missing first step, a missing last step, and steps through a text or a
  // graph, which have no children to search.
  const std::pair<const char*, GObject*> cases[] = {
      {"title", main->GetChild("title")},
      {"panel.slot", panel->asCom()->GetChild("slot")},
      {"panel", panel},
      {"nope.slot", nullptr},
      {"title.slot", nullptr},  // a text is no component
      {"panel.nope", nullptr},
      {"panel.slot.x", nullptr},
      {"", nullptr},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(UIViewExtension::FindChild(main, path), expected) << path;
  // The result is kept in a global, because a local would end with this chunk and the next one
  // compares it with the toolkit's own path lookup.
  Run("found = UIKit.GRoot.inst:GetChildAt(0):FindChild('panel.slot')");
  EXPECT_EQ(Run("return found == UIKit.GRoot.inst:GetChildAt(0):GetChildByPath('panel.slot')")[0].AsBool(), true);
}

TEST_F(UIViewExtensionTest, StopTransitionReachesOneLevelDown) {
  // Moving main under a new parent makes the panel a grandchild of that parent, one level too deep
  // for the call below.
  auto* outer = UIKit::UIObjectFactory::New<UIKit::GComponent>();
  UIKit::GRoot::inst().AddChild(outer);
  outer->AddChild(main);
  UIKit::Transition* mainT0 = main->GetTransition("t0");
  UIKit::Transition* panelT0 = main->GetChild("panel")->asCom()->GetTransition("t0");
  mainT0->Play();
  panelT0->Play();
  UIViewExtension::StopTransition(outer, "t0", true);
  EXPECT_FALSE(mainT0->playing());
  EXPECT_TRUE(panelT0->playing()) << "a grandchild is not reached";
  // Called on main itself with false, the stop is limited to main. The script call below passes
  // true, and then the child panel stops too.
  mainT0->Play();
  UIViewExtension::StopTransition(main, "t0", false);
  EXPECT_FALSE(mainT0->playing());
  EXPECT_TRUE(panelT0->playing());
  // Since main moved, the root's first child is the outer component and main is the first child of
  // that.
  Run("UIKit.GRoot.inst:GetChildAt(0):GetChildAt(0):StopTransition('t0', true)");
  EXPECT_FALSE(panelT0->playing());
  UIViewExtension::StopTransition(main->GetChild("title"), "t0", true);  // not a component: nothing
}

TEST_F(UIViewExtensionTest, APlaceholderDestroysTheObjectItShowedAndRemoveDisplayObjectOnlyLetsGo) {
  auto* dot = dynamic_cast<UIKit::GGraph*>(main->GetChild("dot"));
  auto* first = new Engine::GameObject("first");
  auto* second = new Engine::GameObject("second");
  // The handles turn null when their objects are destroyed; the raw pointers would dangle and
  // could not be asked.
  Reflect::Handle<Engine::GameObject> firstHandle(first), secondHandle(second);
  UIKit::GoWrapper* wrapper = UIViewExtension::SetGoWrapperTarget(dot, first);
  ASSERT_EQ(dot->displayObject(), wrapper);
  EXPECT_EQ(wrapper->wrapTarget(), first);
  EXPECT_EQ(UIViewExtension::SetGoWrapperTarget(dot, second), wrapper) << "the wrapper is kept";
  // Showing the same object twice must not count as a replacement, or the object would be
  // destroyed while still on show.
  EXPECT_EQ(UIViewExtension::SetGoWrapperTarget(dot, second), wrapper) << "the object shown again is kept";
  // The replaced object is looked for after a frame, when its destruction is done.
  player.RunFrame();
  EXPECT_EQ(firstHandle.Get(), nullptr);
  ASSERT_EQ(secondHandle.Get(), second);
  EXPECT_EQ(wrapper->wrapTarget(), second);

  // The call is made on main, yet the wrapper of the graph below it has to let go.
  UIViewExtension::RemoveDisplayObject(main);
  player.RunFrame();
  EXPECT_EQ(wrapper->wrapTarget(), nullptr);
  EXPECT_EQ(secondHandle.Get(), second) << "RemoveDisplayObject destroys nothing";

  UIViewExtension::SetGoWrapperTarget(dot, second);
  // Setting no object also releases the one on show, and unlike RemoveDisplayObject() this
  // destroys it.
  EXPECT_EQ(UIViewExtension::SetGoWrapperTarget(dot, nullptr), wrapper);
  player.RunFrame();
  EXPECT_EQ(secondHandle.Get(), nullptr);
}

TEST_F(UIViewExtensionTest, PlaceholdersHideTheEntitiesTheyLetGoWhileTheEntityComponentKnowsThem) {
  const std::string asset = "Assets/Game/BuildResources/Entity/Orb.prefab";
  temp.Write(asset, R"({"name": "Orb"})");
  // Shows one entity and steps frames until it has loaded, because the callers fetch its game
  // object right away.
  auto show = [&] {
    const int id = EntityExtension::ShowEmptyEntity(entities, asset, "Role", {});
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !entities->IsLoadingEntity(id); }));
    return id;
  };
  auto* dot = dynamic_cast<UIKit::GGraph*>(main->GetChild("dot"));
  // Three entities of one asset, one for each way of leaving a placeholder: replaced by another
  // object, removed, and already hidden by the component.
  const int replaced = show(), removed = show(), forgotten = show();
  Reflect::Handle<Engine::GameObject> replacedObject(entities->GetEntity(replaced)->gameObject());

  UIViewExtension::SetGoWrapperTarget(dot, replacedObject.Get());
  auto* plain = new Engine::GameObject("plain");
  UIViewExtension::SetGoWrapperTarget(dot, plain);
  // The entity is gone from the component at once, before any frame runs.
  EXPECT_FALSE(entities->HasEntity(replaced));
  player.RunFrame();
  EXPECT_NE(replacedObject.Get(), nullptr) << "hidden into its pool, not destroyed";

  // This replaces the plain object, which belongs to no entity.
  UIViewExtension::SetGoWrapperTarget(dot, entities->GetEntity(removed)->gameObject());
  UIViewExtension::RemoveDisplayObject(main);
  EXPECT_EQ(dot->displayObject()->wrapTarget(), nullptr);
  EXPECT_FALSE(entities->HasEntity(removed));

  // An entity the component no longer knows is neither hidden again nor destroyed.
  Reflect::Handle<Engine::GameObject> forgottenObject(entities->GetEntity(forgotten)->gameObject());
  // Hiding the entity first means that the placeholder is given an object whose entity the
  // component has already dropped.
  entities->HideEntity(forgotten, {});
  UIViewExtension::SetGoWrapperTarget(dot, forgottenObject.Get());
  // The capture starts here to cover both ways of letting go, by setting no object and by
  // RemoveDisplayObject(). Hiding the entity a second time would show up as a log entry.
  TestSupport::LogCapture log;
  UIViewExtension::SetGoWrapperTarget(dot, nullptr);
  UIViewExtension::SetGoWrapperTarget(dot, forgottenObject.Get());
  UIViewExtension::RemoveDisplayObject(main);
  player.RunFrame();
  EXPECT_NE(forgottenObject.Get(), nullptr);
  EXPECT_TRUE(log.Empty()) << log.All();
}

TEST_F(UIViewExtensionTest, SetNativeObjectExOnlyLogsTildes) {
  auto* dot = dynamic_cast<UIKit::GGraph*>(main->GetChild("dot"));
  TestSupport::LogCapture log;
  // The wrapper passed in is not attached: the one effect is a single error of seven tildes, and
  // the graph stays without a display object.
  Run("UIKit.GRoot.inst:GetChildAt(0):GetChild('dot'):SetNativeObjectEx(UIKit.GoWrapper())");
  ASSERT_EQ(log.Entries().size(), 1u) << log.All();
  EXPECT_EQ(log.Entries()[0], std::make_pair(TestSupport::LogCapture::Kind::Error, std::string("~~~~~~~")));
  EXPECT_EQ(dot->displayObject(), nullptr);
}

TEST_F(UIViewExtensionTest, AddItemFromPoolAtInsertsAPooledItemWhereAsked) {
  auto* list = UIKit::UIObjectFactory::New<UIKit::GList>();
  main->AddChild(list);
  list->defaultItem = "ui://Shop/Panel";
  list->SetNumItems(3);
  GObject* second = list->GetChildAt(1);
  GObject* third = list->GetChildAt(2);
  // Going from three items to one puts the last two into the pool, the ones remembered above.
  list->SetNumItems(1);
  ASSERT_EQ(list->itemPool().count(), 2);
  GObject* item = UIViewExtension::AddItemFromPoolAt(list, 0);
  EXPECT_EQ(list->GetChildAt(0), item);
  // Which of the two pooled items comes back is left open; it must not be a new one.
  EXPECT_TRUE(item == second || item == third);
  EXPECT_EQ(list->itemPool().count(), 1);
  EXPECT_EQ(list->numItems(), 2);
}

TEST_F(UIViewExtensionTest, TweenMoveEndsWhereAskedAndCallsBack) {
  // Two tweens run to the same point, one with a callback and one without, so the callback is
  // optional for scripts and must run exactly once.
  Run(R"(
    done = 0
    local dot = UIKit.GRoot.inst:GetChildAt(0):GetChild('dot')
    dot:TweenMove(Engine.Vector2(40, 10), 0.1, function() done = done + 1 end)
    dot:TweenMove(Engine.Vector2(40, 10), 0.1)
  )");
  // Eight frames have to cover the 0.1 seconds, which needs a frame step of at least 0.0125
  // seconds.
  for (int i = 0; i < 8; ++i) player.RunFrame();
  EXPECT_FLOAT_EQ(main->GetChild("dot")->x(), 40);
  EXPECT_FLOAT_EQ(main->GetChild("dot")->y(), 10);
  EXPECT_EQ(Run("return done")[0].AsInt(), 1);
}

TEST_F(UIViewExtensionTest, TheDragAgentCarriesThePayloadToTheDropTargetAndIgnoresASecondStart) {
  // With a stage 400 wide, the target covers x from 200 to 400 over the full height. The touch
  // begins at x 30 and moves to 150, both outside, and ends at 300, inside.
  Engine::Screen::SetSize(400, 300);
  UIKit::GRoot& root = UIKit::GRoot::inst();
  auto* target = UIKit::UIObjectFactory::New<UIKit::GComponent>();
  target->SetPosition(200, 0);
  target->SetSize(200, 300);
  root.AddChild(target);
  // The target is the root's second child, after main. The table and the agent are globals because
  // later chunks use them again.
  Run(R"(
    drops = {}
    local target = UIKit.GRoot.inst:GetChildAt(1)
    target:SetOnDrop(function(sender, data) drops[#drops + 1] = tostring(data) end)
    agent = Game.Runtime.GoWrapperDragDrop.inst
    agent:StartDragEx('too early', 0)
  )");
  EXPECT_FALSE(GoWrapperDragDrop::inst()->dragging()) << "no touch on the stage";
  // Replay frames count from the start of the run: these are the next four.
  const std::string next = std::to_string(Engine::Time::frameCount() + 1);
  const std::string then[] = {std::to_string(Engine::Time::frameCount() + 2),
                              std::to_string(Engine::Time::frameCount() + 3),
                              std::to_string(Engine::Time::frameCount() + 4)};
  // At frame count 10 the events fall on frames 11 to 14: begin, two moves and end.
  replay = std::make_unique<Engine::InputReplay>(Engine::InputReplay::Parse(
      "[{\"frame\": " + next + R"(, "type": "touchBegin", "finger": 0, "position": [30, 270]},
        {"frame": )" + then[0] + R"(, "type": "touchMove", "finger": 0, "position": [150, 250]},
        {"frame": )" + then[1] + R"(, "type": "touchMove", "finger": 0, "position": [300, 200]},
        {"frame": )" + then[2] + R"(, "type": "touchEnd", "finger": 0, "position": [300, 200]}])",
      "drag.json"));
  Engine::Input::AddSource(*replay);
  // One frame delivers the begin event, and the agent needs a touch on the stage before it can
  // start.
  player.RunFrame();
  ASSERT_EQ(UIKit::Stage::inst().touchCount(), 1);
  Run("agent:StartDragEx('sword', 0) agent:StartDragEx('shield', 0)");
  EXPECT_TRUE(GoWrapperDragDrop::inst()->dragging());
  // The three frames deliver both moves and the end, which drops the payload.
  for (int i = 0; i < 3; ++i) player.RunFrame();
  EXPECT_FALSE(GoWrapperDragDrop::inst()->dragging());
  // All drops are joined, so a second drop or the payload of the ignored start would change the
  // text.
  EXPECT_EQ(Run("return table.concat(drops, ',')")[0].AsString(), "sword");
}

TEST_F(UIViewExtensionTest, StaticFormsCalledWithNilAreScriptErrorsNamingTheOperation) {
  const char* cases[][2] = {
      {"Game.Runtime.UIViewExtension.FindChild(nil, 'a')", "FindChild: the object is nil"},
      {"Game.Runtime.UIViewExtension.SetGoWrapperTarget(nil, nil)", "SetGoWrapperTarget: the object is nil"},
      {"Game.Runtime.UIViewExtension.StopTransition(nil, 't0', true)", ""},
      {"Game.Runtime.UIExtension.OpenUI(nil, 'A', 'UI', nil)", "OpenUI: ui is nil"},
      {"Game.Runtime.UIExtension.CloseAllUI(nil)", "CloseAllUI: ui is nil"},
  };
  for (const auto& [call, message] : cases) {
    // pcall turns a script error into a plain result, which lets the loop go on to the next case.
    auto r = Run(std::string("local ok, e = pcall(function() ") + call + " end) return ok, tostring(e)");
    // A case without a message is a call that has to accept nil quietly.
    if (*message == 0) {
      EXPECT_TRUE(r[0].AsBool()) << call << ": " << r[1].AsString();
      continue;
    }
    EXPECT_FALSE(r[0].AsBool()) << call;
    // The message is searched for within the error text, which may carry more around it.
    EXPECT_NE(r[1].AsString().find(message), std::string::npos) << call << ": " << r[1].AsString();
  }
}

}  // namespace
}  // namespace Game::Runtime
