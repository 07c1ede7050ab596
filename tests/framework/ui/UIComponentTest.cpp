/*
 * Opens and closes UI forms through the UI component and checks what the forms and the event
 * listeners are told, and in which order. The form templates A, B and C carry a logic class that
 * writes its callbacks to a global journal; the event handlers write to the same journal, so one
 * list shows how the two interleave. A test acts on the component, runs player frames so that
 * loads and events can arrive, then empties the journal with take and compares the lines. The
 * journal and the failure switch outlive a test, so the fixture resets both before it opens
 * anything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIFormLogic.h"
#include "reflect/Registry.h"
#include "support/PlayerFrames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Framework::UIForm;
using testing::ElementsAre;
using testing::HasSubstr;

const std::string kPath = "Assets/Game/BuildResources/UI/Prefabs/";

// What the forms' logics and the UI events tell, one line each: "A:open",
// "B:depth 50/2", "event:open-success A 3", ... (the form's object name first).
std::vector<std::string> journal;

class RecordingLogic : public Framework::UIFormLogic {
  REFLECT_CLASS(RecordingLogic, Framework::UIFormLogic)
 public:
  static void Bind(Reflect::ClassBuilder<RecordingLogic>&) {}

  void OnInit(const std::any& userData) override {
    UIFormLogic::OnInit(userData);
    // Counts across the life of the instance, which is how a reopened form is shown not to be
    // initialised again.
    ++inits;
    log("init");
  }
  void OnOpen(const std::any& userData) override {
    UIFormLogic::OnOpen(userData);
    // User data, if given, must be a std::string; any_cast throws for another type, and that would
    // look like a failed open.
    log(userData.has_value() ? "open " + std::any_cast<std::string>(userData) : "open");
    // Thrown after the line is logged, so the journal shows that the open was tried even when it
    // fails.
    if (failOpen) throw std::runtime_error("open broke");
  }
  void OnClose(const std::any& userData) override {
    UIFormLogic::OnClose(userData);
    log("close");
  }
  void OnPause() override { log("pause"); }
  void OnResume() override { log("resume"); }
  void OnCover() override { log("cover"); }
  void OnReveal() override { log("reveal"); }
  void OnRefocus(const std::any&) override { log("refocus"); }
  void OnDepthChanged(int groupDepth, int depth) override {
    log("depth " + std::to_string(groupDepth) + "/" + std::to_string(depth));
  }
  void OnUpdate(float, float) override {
    ++updates;
    // The member is emptied before the action runs. The action therefore runs once, and it lives
    // in a temporary, so it may close this very form without destroying the function being
    // executed.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }

  int inits = 0;
  std::function<void()> onUpdate;
  int updates = 0;
  // Static because the component creates the logic instances itself: a test has to set the switch
  // before the instance it is meant for exists.
  static inline bool failOpen = false;

 private:
  void log(const std::string& what) { journal.push_back(gameObject()->name() + ":" + what); }
};

// The cast is unchecked and holds because the fixture subscribes this handler to the success event
// alone. The same goes for the two handlers below.
void OnOpenSuccess(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::OpenUIFormSuccessEventArgs&>(e);
  journal.push_back("event:open-success " + args.GetUIForm()->gameObject()->name() + " " +
                    std::to_string(args.GetUIForm()->SerialId()));
}
// There is no form to ask after a failed open, so the serial id and the group name come from the
// event.
void OnOpenFailure(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::OpenUIFormFailureEventArgs&>(e);
  journal.push_back("event:open-failure " + std::to_string(args.SerialId) + " " + args.UIGroupName + " " +
                    args.ErrorMessage);
}
void OnCloseComplete(Reflect::Object*, Framework::GameEventArgs& e) {
  auto& args = static_cast<Framework::CloseUIFormCompleteEventArgs&>(e);
  journal.push_back("event:close-complete " + std::to_string(args.SerialId) + " " + args.GetUIGroup()->Name());
}

// Editor-mode resources over a folder of form templates "A", "B", "C" (each
// with a RecordingLogic) and "Bare" (none); groups "Main" (depth 50) and "Tips".
class UIComponentTest : public ::testing::Test {
 protected:
  UIComponentTest() {
    Framework::RegisterTypes();
    // The templates name their logic as "FrameworkTest.RecordingLogic", so the class must be
    // registered under these two parts before a template is loaded.
    Reflect::Registry::Register<RecordingLogic>("FrameworkTest", "RecordingLogic");
    journal.clear();
    RecordingLogic::failOpen = false;
    // The pieces join to {"name": "A", "components": [...]}. The name becomes that of the form's
    // object, which starts each journal line.
    for (const char* name : {"A", "B", "C"})
      write(std::string(name) + ".prefab",
            std::string(R"({"name": ")") + name + R"(", "components": [{"type": "FrameworkTest.RecordingLogic"}]})");
    write("Bare.prefab", R"({"name": "Bare"})");
    // The JSON breaks off after the colon. The file exists, so this one fails in parsing, unlike
    // an asset that is missing.
    write("Broken.prefab", R"({"name": )");
    auto* root = new Engine::GameObject("Framework");
    root->AddComponent<Framework::BaseComponent>()->SetEditorResourceMode(true);
    root->AddComponent<Framework::ResourceComponent>()->SetEditorResourcePath(temp.Path().string());
    events = root->AddComponent<Framework::EventComponent>();
    events->Subscribe(Framework::OpenUIFormSuccessEventArgs::EventId(), Framework::EventHandler::Of(&OnOpenSuccess));
    events->Subscribe(Framework::OpenUIFormFailureEventArgs::EventId(), Framework::EventHandler::Of(&OnOpenFailure));
    events->Subscribe(Framework::CloseUIFormCompleteEventArgs::EventId(),
                      Framework::EventHandler::Of(&OnCloseComplete));
    ui = root->AddComponent<Framework::UIComponent>();
    EXPECT_TRUE(ui->AddUIGroup("Main", 50));
    EXPECT_TRUE(ui->AddUIGroup("Tips", 550));
  }

  // Creating the folder again for each file does no harm, as create_directories accepts one that
  // exists.
  void write(const std::string& name, const std::string& text) {
    fs::create_directories(temp.Path() / kPath);
    std::ofstream(temp.Path() / kPath / name, std::ios::binary) << text;
  }
  // Opens and waits for the open to end either way; the journal keeps only what came after the call.
  int open(const std::string& name, bool pauseCovered = false, const std::string& group = "Main") {
    // The empty user data makes the logic log a bare "open". The id is handed out at once, and the
    // form exists under it when loading has succeeded.
    const int serialId = ui->OpenUIForm(kPath + name + ".prefab", group, 0, pauseCovered, {});
    EXPECT_TRUE(ui->IsLoadingUIForm(serialId));
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !ui->IsLoadingUIForm(serialId); }));
    player.RunFrame();  // the events are delivered in the frame of the open or the next
    return serialId;
  }
  void close(int serialId) {
    // Throws for an id that is not in use. The frame after it lets the close-complete event reach
    // the journal.
    ui->CloseUIForm(serialId, {});
    player.RunFrame();
  }
  // Returns the lines and leaves the journal empty, so the next take sees just what came in
  // between.
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  TestSupport::TempFolder temp;
  Framework::EventComponent* events = nullptr;
  Framework::UIComponent* ui = nullptr;
};

TEST_F(UIComponentTest, GroupsHaveNamesAndDepths) {
  EXPECT_TRUE(ui->HasUIGroup("Main"));
  EXPECT_FALSE(ui->HasUIGroup("main"));
  // The refused call must not touch the existing group either: its depth is still 50 below, not 7.
  EXPECT_FALSE(ui->AddUIGroup("Main", 7)) << "a second group of one name";
  EXPECT_EQ(ui->GetUIGroup("Main")->Depth(), 50);
  EXPECT_EQ(ui->GetUIGroup("Tips")->Depth(), 550);
  EXPECT_EQ(ui->GetUIGroup("None"), nullptr);
  EXPECT_EQ(ui->UIGroupCount(), 2);
  EXPECT_THROW(ui->OpenUIForm(kPath + "A.prefab", "None", 0, false, {}), std::invalid_argument);
  EXPECT_THROW(ui->OpenUIForm("", "Main", 0, false, {}), std::invalid_argument);
}

TEST_F(UIComponentTest, OpeningAndClosingTellEachFormOfTheGroupWhatChangedForIt) {
  const int a = open("A");
  // The first number is the group's depth, the second the form's place in the group, counted from
  // 1 at the bottom.
  EXPECT_THAT(take(), ElementsAre("A:init", "A:open", "A:depth 50/1", "event:open-success A 1"));
  const int b = open("B");
  // B covers A but was opened without pausing what lies below, so A gets no pause line.
  EXPECT_THAT(take(), ElementsAre("B:init", "B:open", "B:depth 50/2", "A:cover", "event:open-success B 2"));
  const int c = open("C", true);
  // C does pause the forms below it. B is newly covered and then paused; A was covered already and
  // is just paused.
  EXPECT_THAT(take(), ElementsAre("C:init", "C:open", "C:depth 50/3", "B:cover", "B:pause", "A:pause",
                                  "event:open-success C 3"));
  EXPECT_EQ(ui->GetUIGroup("Main")->CurrentUIForm(), ui->GetUIForm(c));

  // A form under the top one leaves: the order below changes, nobody is revealed.
  close(b);
  // B was covered and paused before, so it is told nothing but the close. C drops from place 3 to
  // 2, and A stays covered and paused because C is still above it.
  EXPECT_THAT(take(), ElementsAre("B:close", "C:depth 50/2", "event:close-complete 2 Main"));
  close(c);
  // With C gone A is on top again. It is resumed before it is revealed, the reverse of the order
  // in which cover and pause arrive.
  EXPECT_THAT(take(), ElementsAre("C:close", "A:resume", "A:reveal", "event:close-complete 3 Main"));
  EXPECT_EQ(ui->GetUIGroup("Main")->UIFormCount(), 1);
  EXPECT_TRUE(ui->HasUIForm(a));
  EXPECT_FALSE(ui->HasUIForm(c));
}

TEST_F(UIComponentTest, RefocusMovesAFormOnTop) {
  const int a = open("A");
  open("B", true);
  take();
  ui->RefocusUIForm(ui->GetUIForm(a), {});
  // The forms swap places, and B is covered but not paused, because the form now on top was opened
  // without pausing others. The refocus call itself comes last, when the new order is in effect.
  // No frame is run, so all of this happens inside RefocusUIForm.
  EXPECT_THAT(take(), ElementsAre("A:depth 50/2", "A:resume", "A:reveal", "B:depth 50/1", "B:cover", "A:refocus"));
}

TEST_F(UIComponentTest, GroupsAreIndependentAndAGroupsDepthChangeReachesItsForms) {
  open("A");
  take();
  // B would pause the forms below it, but that reaches no further than its own group: A, in
  // "Main", is told nothing, and B starts at place 1.
  open("B", true, "Tips");
  EXPECT_THAT(take(), ElementsAre("B:init", "B:open", "B:depth 550/1", "event:open-success B 2"));
  ui->GetUIGroup("Tips")->SetDepth(600);
  EXPECT_THAT(take(), ElementsAre("B:depth 600/1"));
  ui->GetUIGroup("Main")->SetPause(true);
  // Pausing a group covers and pauses its form although no other form lies on top.
  EXPECT_THAT(take(), ElementsAre("A:cover", "A:pause"));
}

TEST_F(UIComponentTest, APooledFormReopensAsTheSameInstanceWithoutASecondInit) {
  const int first = open("A");
  UIForm* form = ui->GetUIForm(first);
  auto* logic = static_cast<RecordingLogic*>(form->Logic());
  close(first);
  // A closed form is kept as an inactive object in the pool, which is why the pointers taken above
  // can still be used further down.
  EXPECT_FALSE(form->gameObject()->activeSelf());
  EXPECT_EQ(ui->PooledInstanceCount(), 1);
  take();

  // Called directly instead of through open, so that the state between the call and the next frame
  // can be checked.
  const int second = ui->OpenUIForm(kPath + "A.prefab", "Main", 0, false, std::any(std::string("again")));
  EXPECT_TRUE(ui->IsLoadingUIForm(second)) << "a pooled open still ends in a later frame";
  EXPECT_TRUE(take().empty());
  player.RunFrame();
  EXPECT_EQ(ui->GetUIForm(second), form);
  EXPECT_EQ(form->SerialId(), second);
  EXPECT_EQ(logic->inits, 1);
  EXPECT_TRUE(form->gameObject()->activeSelf());
  // No init line: the pooled instance is opened again with the new user data and a new serial id.
  EXPECT_THAT(take(), ElementsAre("A:open again", "A:depth 50/1", "event:open-success A 2"));

  // Two opens of one asset at once: the second gets an instance of its own.
  const int third = open("A");
  EXPECT_NE(ui->GetUIForm(third), form);
  EXPECT_EQ(ui->GetAllLoadedUIForms().size(), 2u);
}

TEST_F(UIComponentTest, OnlyOpenUnpausedFormsGetUpdates) {
  const int a = open("A");
  auto* logicA = static_cast<RecordingLogic*>(ui->GetUIForm(a)->Logic());
  const int before = logicA->updates;
  player.RunFrame();
  EXPECT_EQ(logicA->updates, before + 1);
  open("B", true);
  // Read after B is open, since A may still be updated in the frames during which B loads. From
  // here on the count must stand still.
  const int paused = logicA->updates;
  TestSupport::PlayerFrames::Run(player, 3);
  EXPECT_EQ(logicA->updates, paused);
}

TEST_F(UIComponentTest, AFormThatClosesItselfInItsUpdateCostsTheOthersNoUpdate) {
  const int a = open("A");
  const int b = open("B");
  auto* logicA = static_cast<RecordingLogic*>(ui->GetUIForm(a)->Logic());
  auto* logicB = static_cast<RecordingLogic*>(ui->GetUIForm(b)->Logic());
  // Changes the group's forms while the group is giving them their updates. A must get exactly one
  // update in that frame, neither skipped nor repeated.
  logicB->onUpdate = [this, b] { ui->CloseUIForm(b, {}); };
  const int before = logicA->updates;
  player.RunFrame();
  EXPECT_FALSE(ui->HasUIForm(b));
  EXPECT_EQ(logicA->updates, before + 1) << "the form under the one that closed still got its update";
}

TEST_F(UIComponentTest, AMissingOrBrokenAssetFiresOpenFailureInALaterFrame) {
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"Missing", "Missing.prefab"}, Case{"Broken", "Broken.prefab"}}) {
    SCOPED_TRACE(c.name);
    const long asked = Engine::Time::frameCount();
    const int serialId = ui->OpenUIForm(kPath + c.name + ".prefab", "Tips", 0, false, {});
    EXPECT_TRUE(take().empty()) << "nothing inside the call";
    // Waits for the journal and not for the loading state, because the event may be delivered a
    // frame after loading has ended.
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return !journal.empty(); }));
    EXPECT_GT(Engine::Time::frameCount(), asked);
    std::vector<std::string> seen = take();
    // One line in all: a form that never came to exist logs nothing, and the failure is reported
    // once.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0], HasSubstr("event:open-failure " + std::to_string(serialId) + " Tips "));
    EXPECT_THAT(seen[0], HasSubstr(c.message));
    EXPECT_FALSE(ui->IsLoadingUIForm(serialId));
    EXPECT_FALSE(ui->HasUIForm(serialId));
  }
}

TEST_F(UIComponentTest, AFormWhoseOpenFailsIsNotKeptAndFiresOpenFailure) {
  RecordingLogic::failOpen = true;
  const int serialId = open("A");
  // The logic's own lines may come before the failure, so the last line is the one checked. It
  // ends with the text of the exception thrown in OnOpen.
  std::vector<std::string> seen = take();
  ASSERT_FALSE(seen.empty());
  EXPECT_THAT(seen.back(), HasSubstr("event:open-failure " + std::to_string(serialId) + " Main open broke"));
  EXPECT_FALSE(ui->HasUIForm(serialId));
  // An instance whose open threw must not go into the pool, where a later open would pick it up.
  EXPECT_EQ(ui->PooledInstanceCount(), 0);
  RecordingLogic::failOpen = false;
  // The same asset opens once the switch is off, so the failure is not remembered.
  EXPECT_TRUE(ui->HasUIForm(open("A")));
}

TEST_F(UIComponentTest, SerialIdsGrowFromOneAndAreNeverReused) {
  const int a = open("A");
  close(a);
  // Takes the pooled instance of the first form but gets an id of its own, so the id and not the
  // instance says which opening is meant.
  const int b = open("A");
  const int bare = open("Bare");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(bare, 3);
  EXPECT_EQ(ui->GetUIForm(bare)->Logic(), nullptr) << "a form without logic still opens";
  // A form can also be looked up by the path of its asset.
  EXPECT_EQ(ui->GetUIForm(kPath + "Bare.prefab"), ui->GetUIForm(bare));
  EXPECT_THROW(ui->CloseUIForm(a, {}), std::invalid_argument) << "an old id is not the form that reuses its instance";
  EXPECT_THROW(ui->CloseUIForm(99, {}), std::invalid_argument);
}

TEST_F(UIComponentTest, ClosingAFormStillLoadingCancelsItsOpen) {
  const int serialId = ui->OpenUIForm(kPath + "A.prefab", "Main", 0, false, {});
  // No frame has run, so the load is still pending. The cancelled open ends in silence, with
  // neither a success, a failure nor a close-complete event.
  ui->CloseUIForm(serialId, {});
  EXPECT_FALSE(ui->IsLoadingUIForm(serialId));
  // Ten frames give the load time to finish, so a late result would show up in the journal or the
  // pool.
  TestSupport::PlayerFrames::Run(player, 10);
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(ui->HasUIForm(serialId));
  EXPECT_EQ(ui->PooledInstanceCount(), 0);
}

TEST_F(UIComponentTest, ClosedInstancesBeyondTheCapacityAreReleased) {
  ui->SetInstanceCapacity(1);
  const int a1 = open("A");
  const int a2 = open("A");
  // The handle turns null when the object is destroyed, which a raw pointer could not show.
  Reflect::Handle<Engine::GameObject> first = ui->GetUIForm(a1)->gameObject();
  close(a1);
  // The pool now has one instance too many, and the one closed first has to go. The count is down
  // to 1 at once, while the object is checked after one more frame.
  close(a2);
  EXPECT_EQ(ui->PooledInstanceCount(), 1);
  player.RunFrame();
  EXPECT_TRUE(first.IsNull()) << "the oldest closed instance is destroyed";
}

TEST_F(UIComponentTest, ScriptsReachTheOperationsByTheirNames) {
  const Reflect::TypeInfo* type = Reflect::Registry::Find("Framework.UIComponent");
  ASSERT_NE(type, nullptr);
  for (const char* name : {"AddUIGroup", "HasUIGroup", "GetUIGroup", "OpenUIForm", "CloseUIForm", "HasUIForm",
                           "IsLoadingUIForm", "GetUIForm", "GetAllLoadedUIForms", "RefocusUIForm"})
    EXPECT_NE(type->FindMethod(name), nullptr) << name;
  // Call receives an untyped pointer, so the component is first converted to its Reflect::Object
  // base. That conversion may change the address, and going straight to void pointer would lose
  // the adjustment.
  void* self = static_cast<Reflect::Object*>(ui);
  // Two arguments are passed although the C++ calls above give five; the remaining ones take their
  // defaults.
  const Reflect::Variant args[] = {Reflect::Variant(kPath + "A.prefab"), Reflect::Variant("Main")};
  const int serialId = static_cast<int>(type->FindMethod("OpenUIForm")->overloads[0].Call(self, args).AsInt());
  EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return ui->HasUIForm(serialId); }));
}

}  // namespace
