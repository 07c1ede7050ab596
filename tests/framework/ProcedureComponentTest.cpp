/*
 * Runs procedures inside a real player loop and checks when they are created, entered, updated,
 * left and shut down. The test procedures and a marker component append frame-stamped entries to
 * one shared timeline, so a single comparison covers both the order of calls and the frame they
 * fall in. A test loads a start scene that lists the procedures and names the entrance, then steps
 * the player frame by frame. The entrance can still be changed between loading and the first
 * frame, but not after that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/frame/Time.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/GameEntry.h"
#include "framework/procedure/ProcedureBase.h"
#include "framework/procedure/ProcedureComponent.h"
#include "reflect/Registry.h"

// Named, not anonymous: procedures are found by their registered full names.
namespace ProcTest {

// Shared by all the classes here and left alone by the fixture; a test clears it itself where
// earlier entries would get in the way.
std::vector<std::string> timeline;

// Puts the current frame number in front, as in "2 splash update", so an event that slips into
// another frame fails the comparison even if the order is right.
std::string at(const std::string& what) { return std::to_string(Engine::Time::frameCount()) + " " + what; }

class ProcedureSplash : public Framework::ProcedureBase {
  REFLECT_CLASS(ProcedureSplash, Framework::ProcedureBase)

 public:
  static void Bind(Reflect::ClassBuilder<ProcedureSplash>&) {}

 protected:
  void OnInit(Framework::ProcedureOwner&) override { timeline.push_back(at("splash init")); }
  void OnEnter(Framework::ProcedureOwner&) override { timeline.push_back(at("splash enter")); }
  // Defined further down, after ProcedureMenu, because ChangeState needs that class to be
  // complete.
  void OnUpdate(Framework::ProcedureOwner& owner, float, float) override;
  void OnLeave(Framework::ProcedureOwner&, bool isShutdown) override {
    // The flag separates a change to another procedure from the end of the whole machine, and the
    // two get different entries.
    timeline.push_back(at(isShutdown ? "splash shutdown" : "splash leave"));
  }
};

class ProcedureMenu : public Framework::ProcedureBase {
  REFLECT_CLASS(ProcedureMenu, Framework::ProcedureBase)

 public:
  static void Bind(Reflect::ClassBuilder<ProcedureMenu>&) {}

 protected:
  void OnInit(Framework::ProcedureOwner&) override { timeline.push_back(at("menu init")); }
  void OnEnter(Framework::ProcedureOwner&) override { timeline.push_back(at("menu enter")); }
  void OnUpdate(Framework::ProcedureOwner&, float, float) override { timeline.push_back(at("menu update")); }
  void OnLeave(Framework::ProcedureOwner&, bool isShutdown) override {
    timeline.push_back(at(isShutdown ? "menu shutdown" : "menu leave"));
  }
};

void ProcedureSplash::OnUpdate(Framework::ProcedureOwner& owner, float, float) {
  timeline.push_back(at("splash update"));
  // The switch happens inside this call: the leave of this procedure and the enter of the next are
  // logged in the same frame as the update, which is why the entry above is written first.
  ChangeState<ProcedureMenu>(owner);
}

// Marks where the frame's late updates and its end fall among the procedure calls.
class Marker : public Engine::MonoBehaviour {
  REFLECT_CLASS(Marker, Engine::MonoBehaviour)

 public:
  static void Bind(Reflect::ClassBuilder<Marker>&) {}

 protected:
  void LateUpdate() override { timeline.push_back(at("late update")); }
};

}  // namespace ProcTest

namespace {

class FrameworkProcedureComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    // Namespace and name together must give the string used in the scenes, here
    // "ProcTest.ProcedureSplash".
    Reflect::Registry::Register<ProcTest::ProcedureSplash>("ProcTest", "ProcedureSplash");
    Reflect::Registry::Register<ProcTest::ProcedureMenu>("ProcTest", "ProcedureMenu");
    Reflect::Registry::Register<ProcTest::Marker>("ProcTest", "Marker");
  }

  // The start scene as content writes it.
  void LoadStartScene(const std::string& available, const std::string& entrance) {
    // The list is pasted in as it is and must be a JSON array, while the entrance gets its quotes
    // here and is passed as a bare name.
    Engine::SceneManager::LoadSceneFromText(R"({"name": "Start", "objects": [{"name": "GameFramework", "components": [
        {"type": "Framework.ProcedureComponent", "fields": {"m_AvailableProcedureTypeNames": )" +
                                                available + R"(, "m_EntranceProcedureTypeName": ")" + entrance +
                                                R"("}}, {"type": "ProcTest.Marker"}]}]})",
                                            "Start.json");
  }

  // Each test gets a new player, so its frame numbers start over and the first RunFrame is logged
  // as frame 1.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

}  // namespace

TEST_F(FrameworkProcedureComponent, CreatesTheListedProceduresAndEntersTheEntranceAfterTheFirstFrame) {
  LoadStartScene(R"(["ProcTest.ProcedureSplash", "ProcTest.ProcedureMenu"])", "ProcTest.ProcedureSplash");
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  ASSERT_NE(procedures, nullptr);

  // Creates both procedures in list order and enters the entrance only after the late updates, so
  // it is current after this frame but gets its first update in the next.
  player.RunFrame();
  EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcTest::ProcedureSplash>());
  player.RunFrame();
  player.RunFrame();

  // Frame 1 ends with the enter of splash. In frame 2 splash updates and hands over to the menu,
  // which is entered at once but not updated. Frame 3 is the first with a menu update, and from
  // then on the menu stays.
  EXPECT_EQ(ProcTest::timeline,
            (std::vector<std::string>{"1 splash init", "1 menu init", "1 late update", "1 splash enter",
                                      "2 splash update", "2 splash leave", "2 menu enter", "2 late update",
                                      "3 menu update", "3 late update"}));
  EXPECT_TRUE(procedures->HasProcedure(ProcTest::ProcedureMenu::StaticType()));
  EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure(ProcTest::ProcedureMenu::StaticType()));
}

TEST_F(FrameworkProcedureComponent, BadProcedureListIsAnErrorNamingTheEntryAndRunsNothing) {
  struct Case {
    const char* name;
    const char* available;
    const char* entrance;
    const char* error;
  };
  // The rows fail at different checks: a name that is not registered, a registered type that is
  // not a procedure, an entrance missing from the list, and a procedure listed twice. Every
  // message names the offending entry.
  const Case cases[] = {
      {"unregistered name", R"(["ProcTest.ProcedureSplash", "Game.Runtime.ProcedureMissing"])",
       "ProcTest.ProcedureSplash", "Can not find procedure type 'Game.Runtime.ProcedureMissing'."},
      {"registered but no procedure", R"(["ProcTest.Marker"])", "ProcTest.Marker",
       "Type 'ProcTest.Marker' is not a procedure"},
      {"entrance not listed", R"(["ProcTest.ProcedureMenu"])", "ProcTest.ProcedureSplash",
       "Entrance procedure 'ProcTest.ProcedureSplash' is invalid"},
      {"listed twice", R"(["ProcTest.ProcedureMenu", "ProcTest.ProcedureMenu"])", "ProcTest.ProcedureMenu",
       "state 'ProcTest.ProcedureMenu' is already exist"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // The scene is loaded again for each row with the same player, so entries of the previous row
    // must go before the count below.
    ProcTest::timeline.clear();
    TestSupport::LogCapture log;
    LoadStartScene(t.available, t.entrance);
    auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();

    player.RunFrame();
    player.RunFrame();

    // The failure may be logged as a plain error or arrive as an exception, and either one counts.
    EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, t.error) || log.Has(TestSupport::LogCapture::Kind::Exception, t.error))
        << log.All();
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
    // Two frames leave exactly two marker entries, so no procedure was even initialised, not even
    // the valid one listed beside a bad name.
    ASSERT_EQ(ProcTest::timeline.size(), 2u);
    for (const std::string& entry : ProcTest::timeline) EXPECT_TRUE(entry.ends_with("late update")) << entry;
  }
}

TEST_F(FrameworkProcedureComponent, DestroyingTheComponentShutsTheCurrentProcedureDown) {
  LoadStartScene(R"(["ProcTest.ProcedureMenu"])", "ProcTest.ProcedureMenu");
  player.RunFrame();
  // Drops the init and enter of frame 1, leaving only what happens from the destruction on.
  ProcTest::timeline.clear();
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();

  // Takes effect at the end of the next frame, not here: the menu still gets its update in frame
  // 2, and the shutdown follows the late update.
  Engine::Object::Destroy(procedures);
  player.RunFrame();

  EXPECT_EQ(Framework::GameEntry::GetComponent<Framework::ProcedureComponent>(), nullptr);
  EXPECT_EQ(ProcTest::timeline, (std::vector<std::string>{"2 menu update", "2 late update", "2 menu shutdown"}));
}

TEST_F(FrameworkProcedureComponent, TheEntranceSetterEntersAnotherListedProcedure) {
  LoadStartScene(R"(["ProcTest.ProcedureSplash", "ProcTest.ProcedureMenu"])", "ProcTest.ProcedureSplash");
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  // Called after loading but before the first frame, so it replaces the entrance from the scene
  // before any procedure is entered.
  procedures->SetEntranceProcedure("ProcTest.ProcedureMenu");
  EXPECT_EQ(procedures->EntranceProcedureTypeName(), "ProcTest.ProcedureMenu");
  player.RunFrame();
  EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcTest::ProcedureMenu>());
}

TEST_F(FrameworkProcedureComponent, TheEntranceSetterRefusesAnUnlistedNameAndALateChoice) {
  LoadStartScene(R"(["ProcTest.ProcedureSplash", "ProcTest.ProcedureMenu"])", "ProcTest.ProcedureSplash");
  auto* procedures = Framework::GameEntry::GetComponent<Framework::ProcedureComponent>();
  // One name that is not registered, one that is registered but not listed, and an empty one. All
  // are refused with the same message, which lists the available procedures.
  for (const char* name : {"Game.Runtime.ProcedurePCLua", "ProcTest.Marker", ""}) {
    SCOPED_TRACE(name);
    try {
      procedures->SetEntranceProcedure(name);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Entrance procedure '" + std::string(name) +
                                           "' is invalid: it is not among the available procedures "
                                           "(ProcTest.ProcedureSplash, ProcTest.ProcedureMenu).");
    }
    // A refused name must leave the earlier choice in place, and the frame below then enters it.
    EXPECT_EQ(procedures->EntranceProcedureTypeName(), "ProcTest.ProcedureSplash") << "the choice stays";
  }
  // Starts the procedures, after which even a listed name comes too late.
  player.RunFrame();
  EXPECT_EQ(procedures->CurrentProcedure(), procedures->GetProcedure<ProcTest::ProcedureSplash>());
  try {
    procedures->SetEntranceProcedure("ProcTest.ProcedureMenu");
    ADD_FAILURE() << "accepted after the start";
  } catch (const std::logic_error& e) {
    // std::invalid_argument is itself a std::logic_error, so the catch alone would accept the
    // refusal for an unlisted name too; comparing the text tells the two apart.
    EXPECT_EQ(std::string(e.what()),
              "Entrance procedure 'ProcTest.ProcedureMenu' is chosen too late: the procedures already run.");
  }
  EXPECT_EQ(procedures->EntranceProcedureTypeName(), "ProcTest.ProcedureSplash");
}
