/*
 * Drives a state machine by hand, calling Update directly with chosen times. States share a
 * recording base that writes every callback to the owner's list, so the order of init, enter,
 * update, leave and destroy can be compared as a whole. Hooks inside update and leave let a test
 * change state or shut down while the machine is busy. Misuse is expected to throw with a message
 * that names the machine or state, and to leave the machine usable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/fsm/Fsm.h"
#include "framework/FrameworkTypes.h"
#include "framework/error/GameFrameworkException.h"
#include "reflect/Registry.h"

// Named, not anonymous: state names come from the C++ class names.
namespace HeroStates {

struct Hero {
  std::vector<std::string> calls;
};

using HeroFsm = Framework::Fsm<Hero>;

// Records every callback on the owner; `onUpdate` lets a test act inside OnUpdate.
template <class Self>
class RecordingState : public Framework::FsmState<Hero> {
 public:
  // Set by a test on the state object itself, after the machine has been created; empty hooks are
  // skipped.
  std::function<void(HeroFsm&)> onUpdate, onLeave;

 protected:
  // Takes the name from the derived class at compile time, giving entries such as "Idle.enter".
  void Record(HeroFsm& fsm, const std::string& what) { fsm.Owner().calls.push_back(Self::kName + std::string(".") + what); }
  void OnInit(HeroFsm& fsm) override { Record(fsm, "init"); }
  void OnEnter(HeroFsm& fsm) override { Record(fsm, "enter"); }
  void OnUpdate(HeroFsm& fsm, float elapse, float real) override {
    // Times are written as whole tenths, so 0.5 and 0.3 seconds become "5/3" and no rounding
    // digits reach the expected text.
    Record(fsm, "update " + std::to_string(static_cast<int>(elapse * 10)) + "/" +
                    std::to_string(static_cast<int>(real * 10)));
    if (onUpdate) onUpdate(fsm);
  }
  void OnLeave(HeroFsm& fsm, bool isShutdown) override {
    Record(fsm, isShutdown ? "leave shutdown" : "leave");
    if (onLeave) onLeave(fsm);
  }
  void OnDestroy(HeroFsm& fsm) override { Record(fsm, "destroy"); }
};

class Walk : public RecordingState<Walk> {
  // Names the untemplated state base as parent, since the recording class in between has no
  // reflection data.
  REFLECT_CLASS(Walk, Framework::FsmStateBase)

 public:
  static constexpr const char* kName = "Walk";
  static void Bind(Reflect::ClassBuilder<Walk>&) {}
};

class Idle : public RecordingState<Idle> {
  REFLECT_CLASS(Idle, Framework::FsmStateBase)

 public:
  static constexpr const char* kName = "Idle";
  static void Bind(Reflect::ClassBuilder<Idle>&) {}
  // Changes state by the route a state uses itself, so that a test's hook can do so from outside
  // the class.
  void GoToWalk(HeroFsm& fsm) { ChangeState<Walk>(fsm); }
};

// Left out of the machine and of the registry, it serves as the state that cannot be found.
// Messages can still name it "HeroStates.Jump", because that name comes from the C++ class.
class Jump : public RecordingState<Jump> {
 public:
  static constexpr const char* kName = "Jump";
};

class FrameworkFsm : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    Reflect::Registry::Register<Idle>("HeroStates", "Idle");
    Reflect::Registry::Register<Walk>("HeroStates", "Walk");
  }

  std::unique_ptr<HeroFsm> Make() {
    std::vector<std::unique_ptr<HeroFsm::State>> states;
    auto idle = std::make_unique<Idle>();
    auto run = std::make_unique<Walk>();
    // The raw pointers are taken before the moves below empty the unique_ptrs. They are valid as
    // long as the machine that owns the states.
    idleState = idle.get();
    walkState = run.get();
    states.push_back(std::move(idle));
    states.push_back(std::move(run));
    return HeroFsm::Create("hero", owner, std::move(states));
  }

  Hero owner;
  Idle* idleState = nullptr;
  Walk* walkState = nullptr;
};

}  // namespace HeroStates

using namespace HeroStates;

TEST_F(FrameworkFsm, ChangeInsideUpdateLeavesAndEntersWithinTheSameCall) {
  auto fsm = Make();
  fsm->Start<Idle>();
  idleState->onUpdate = [&](HeroFsm& m) {
    idleState->GoToWalk(m);
    // Recorded right after the change, still inside Idle's update. It shows Walk as current, so
    // the switch is immediate and not put off until the update ends.
    owner.calls.push_back("after change: " + m.CurrentStateName());
  };
  fsm->Update(0.5f, 0.3f);
  fsm->Update(0.1f, 0.1f);

  EXPECT_EQ(owner.calls, (std::vector<std::string>{"Idle.init", "Walk.init", "Idle.enter", "Idle.update 5/3",
                                                   "Idle.leave", "Walk.enter", "after change: HeroStates.Walk",
                                                   "Walk.update 1/1"}));
  EXPECT_EQ(fsm->CurrentState(), walkState);
  // Time in the state starts anew on a change: the 0.5 of the first update does not count for
  // Walk, which has only its own 0.1.
  EXPECT_FLOAT_EQ(fsm->CurrentStateTime(), 0.1f);
  EXPECT_EQ(fsm->FullName(), "HeroStates.Hero.hero");
}

TEST_F(FrameworkFsm, ChangeByRegisteredTypeFindsTheState) {
  auto fsm = Make();
  fsm->Start(Idle::StaticType());
  // Uses runtime type information instead of a template argument, and must find the same state
  // object.
  fsm->ChangeState(Walk::StaticType());
  EXPECT_EQ(fsm->CurrentState(), walkState);
  EXPECT_EQ(fsm->GetState(Idle::StaticType()), idleState);
  EXPECT_TRUE(fsm->HasState<Walk>());
  EXPECT_FALSE(fsm->HasState<Jump>());
}

TEST_F(FrameworkFsm, MisuseIsAnErrorNamingTheState) {
  struct Case {
    const char* name;
    std::function<void(HeroFsm&)> act;
    const char* message;
  };
  // Each row holds a fragment of the expected message, since the full text also identifies the
  // machine.
  const Case cases[] = {
      {"start twice", [](HeroFsm& f) { f.Start<Idle>(), f.Start<Walk>(); }, "is running, can not start again"},
      {"start a state it lacks", [](HeroFsm& f) { f.Start<Jump>(); }, "can not start state 'HeroStates.Jump' which is not exist"},
      {"change before start", [](HeroFsm& f) { f.ChangeState<Walk>(); }, "current state is invalid"},
      {"change to a state it lacks", [](HeroFsm& f) { f.Start<Idle>(), f.ChangeState<Jump>(); },
       "can not change state to 'HeroStates.Jump' which is not exist"},
      {"use after shutdown", [](HeroFsm& f) { f.Shutdown(), f.Start<Idle>(); }, "is destroyed"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // A new machine for each row, because the actions leave it started or shut down.
    auto fsm = Make();
    try {
      t.act(*fsm);
      // Reached only when nothing was thrown. It records a failure without ending the test, so the
      // remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const Framework::GameFrameworkException& e) {
      EXPECT_NE(std::string(e.what()).find(t.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(FrameworkFsm, CreateRefusesNoStatesAndTwoOfOneClass) {
  std::vector<std::unique_ptr<HeroFsm::State>> none;
  // A machine without states is refused even though its name is empty, which the unnamed lookup
  // elsewhere permits.
  EXPECT_THROW(HeroFsm::Create("", owner, std::move(none)), Framework::GameFrameworkException);

  std::vector<std::unique_ptr<HeroFsm::State>> twice;
  twice.push_back(std::make_unique<Idle>());
  twice.push_back(std::make_unique<Idle>());
  try {
    HeroFsm::Create("twice", owner, std::move(twice));
    FAIL();
  } catch (const Framework::GameFrameworkException& e) {
    EXPECT_STREQ(e.what(), "FSM 'twice' state 'HeroStates.Idle' is already exist.");
  }
  // The refusal comes before any state is initialised, so no callback has reached the owner.
  EXPECT_TRUE(owner.calls.empty());
}

TEST_F(FrameworkFsm, ChangeFromInsideLeaveIsRefused) {
  auto fsm = Make();
  fsm->Start<Idle>();
  // Asks for another change while the first one is still leaving Idle. The exception passes out
  // through the outer ChangeState, and Idle stays the current state.
  idleState->onLeave = [](HeroFsm& m) { m.ChangeState<Idle>(); };
  EXPECT_THROW(fsm->ChangeState<Walk>(), Framework::GameFrameworkException);
  EXPECT_EQ(fsm->CurrentState(), idleState);
  idleState->onLeave = nullptr;
  // Works once the hook is removed, so the failed change has not left the machine locked.
  fsm->ChangeState<Walk>();
  EXPECT_EQ(fsm->CurrentState(), walkState);
}

TEST_F(FrameworkFsm, ShutdownFromInsideUpdateLeavesThenDestroysEveryState) {
  auto fsm = Make();
  fsm->Start<Idle>();
  fsm->SetData("target", 42);
  // Drops the entries for init and enter, leaving only what the shutdown causes.
  owner.calls.clear();
  idleState->onUpdate = [](HeroFsm& m) { m.Shutdown(); };

  fsm->Update(0.1f, 0.1f);
  // An update after the shutdown must do nothing, not even throw, so the list holds a single
  // update entry.
  fsm->Update(0.1f, 0.1f);

  // Only the current state is left, with the shutdown flag set, but both states are destroyed, in
  // the order they were added.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"Idle.update 1/1", "Idle.leave shutdown", "Idle.destroy",
                                                   "Walk.destroy"}));
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_FALSE(fsm->HasData("target"));
}

TEST_F(FrameworkFsm, DataByName) {
  auto fsm = Make();
  fsm->SetData("hp", 10);
  fsm->SetData("name", "hero");
  // Setting a name again replaces its value, so 10 becomes 9.
  fsm->SetData("hp", 9);
  EXPECT_EQ(fsm->GetData("hp").AsInt(), 9);
  EXPECT_EQ(fsm->GetData("name").AsString(), "hero");
  // A missing name reads as nil and does not throw; only the empty name is refused.
  EXPECT_TRUE(fsm->GetData("missing").IsNil());
  EXPECT_TRUE(fsm->RemoveData("hp"));
  EXPECT_FALSE(fsm->RemoveData("hp"));
  EXPECT_FALSE(fsm->HasData("hp"));
  EXPECT_THROW(fsm->SetData("", 1), Framework::GameFrameworkException);
}
