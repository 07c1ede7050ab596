/*
 * Runs state machines through their component, with frames from a real player driving the updates.
 * The owner object records the time given to every tick and also tells the state when to destroy
 * its own machine. Machines are kept by owner type and name together, and the component owns them
 * along with their states. A machine has to be started before frames reach its state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "framework/fsm/FsmComponent.h"
#include "framework/error/GameFrameworkException.h"

namespace {

struct Door {
  std::vector<float> ticks;
  Framework::FsmComponent* fsms = nullptr;
  // The tick count is at least 1 when compared, so -1 means the machine is not closed.
  int closeAfter = -1;
};

class Opening : public Framework::FsmState<Door> {
 protected:
  void OnUpdate(Framework::Fsm<Door>& fsm, float elapse, float) override {
    Door& door = fsm.Owner();
    door.ticks.push_back(elapse);
    // Destroys the machine from inside its own update, while the component is in the middle of
    // ticking. The owner's component pointer has to be set by then.
    if (static_cast<int>(door.ticks.size()) == door.closeAfter) door.fsms->DestroyFsm<Door>(fsm.Name());
  }
};

// Builds a new set for each call, because the states are moved into the machine that receives
// them.
std::vector<std::unique_ptr<Framework::FsmState<Door>>> doorStates() {
  std::vector<std::unique_ptr<Framework::FsmState<Door>>> states;
  states.push_back(std::make_unique<Opening>());
  return states;
}

class FrameworkFsmComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    Framework::RegisterTypes();
    fsms = (new Engine::GameObject("Fsm"))->AddComponent<Framework::FsmComponent>();
    door.fsms = fsms;
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::FsmComponent* fsms = nullptr;
  Door door;
};

}  // namespace

TEST_F(FrameworkFsmComponent, TicksRunningMachinesWithTheFrameTime) {
  Framework::Fsm<Door>* fsm = fsms->CreateFsm("front", door, doorStates());
  fsms->CreateFsm("idle", door, doorStates());
  // This frame comes before Start and so adds no tick. Three frames thus give two entries, and the
  // idle machine, which is not started, adds none.
  player.RunFrame();
  fsm->Start<Opening>();
  player.RunFrame();
  player.RunFrame();

  EXPECT_EQ(door.ticks, (std::vector<float>{0.02f, 0.02f}));
  EXPECT_EQ(fsms->Count(), 2u);
  EXPECT_EQ(fsms->GetFsm<Door>("front"), fsm);
  EXPECT_TRUE(fsms->HasFsm<Door>("idle"));
  // Without a name the lookup means the unnamed machine; it does not match any machine of that
  // owner type.
  EXPECT_FALSE(fsms->HasFsm<Door>());
}

TEST_F(FrameworkFsmComponent, AStateMayDestroyItsOwnMachineWhileItTicks) {
  door.closeAfter = 2;
  fsms->CreateFsm("front", door, doorStates())->Start<Opening>();
  // Two frames more than needed, so a machine still ticking after its destruction would show up as
  // extra entries.
  for (int i = 0; i < 4; ++i) player.RunFrame();

  EXPECT_EQ(door.ticks.size(), 2u);
  EXPECT_FALSE(fsms->HasFsm<Door>("front"));
  EXPECT_EQ(fsms->Count(), 0u);
  // The name must be free again once the machine is gone.
  fsms->CreateFsm("front", door, doorStates());
  EXPECT_TRUE(fsms->HasFsm<Door>("front"));
}

TEST_F(FrameworkFsmComponent, ASecondMachineOfOneOwnerTypeAndNameIsRefused) {
  fsms->CreateFsm("front", door, doorStates());
  try {
    fsms->CreateFsm("front", door, doorStates());
    FAIL();
  } catch (const Framework::GameFrameworkException& e) {
    // The message joins owner type and machine name, the pair that has to be unique.
    EXPECT_STREQ(e.what(), "Already exist FSM '(anonymous namespace).Door.front'.");
  }
  EXPECT_EQ(fsms->Count(), 1u);
}
