#pragma once
// Trees loaded from JSON assets on objects of a fresh scene, ticked by frames
// of a player. Test tasks write what happens to them into one journal:
//   "Test.Journal"  an action answering from `answers` in turn (the last one
//                   repeated; "Running" holds it), writing "<name>:<step>"
//                   for the steps listed in `steps` ("update" when empty)
//   "Test.Throw"    an action whose update throws "boom"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "behavior/tasks/TaskStatus.h"
#include "behavior/tree/ExternalBehavior.h"
#include "engine/player/Player.h"

namespace Behavior {
class BehaviorTree;
}  // namespace Behavior

namespace BehaviorTest {

std::vector<std::string>& Journal();
// The journal's entries joined by ",", then emptied.
std::string TakeJournal();

class TreeFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Throws what the reader throws.
  Behavior::ExternalBehavior* Load(const std::string& json, const std::string& name = "test.asset");
  // A started tree of the asset on a new object.
  Behavior::BehaviorTree* StartTree(const std::string& json, const std::string& object = "Tree");
  void Frames(int count);
  // Frames until the tree stops running; its answer (Running if it never stopped).
  Behavior::TaskStatus RunToEnd(Behavior::BehaviorTree* tree, int maxFrames = 30);

  Engine::Player player{Engine::PlayerOptions{0.1, true, 60}};

 private:
  std::vector<std::unique_ptr<Behavior::ExternalBehavior>> assets_;
};

}  // namespace BehaviorTest
