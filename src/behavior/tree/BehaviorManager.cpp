/*
 * Ticks the registered trees once per frame, in the order they were added. Each tree stores its
 * slot in `trees_`, so removal needs no search: it leaves a null hole, and closing the holes later
 * renumbers the slots. This lets trees come and go while the loop in Tick runs.
 */
#include "behavior/tree/BehaviorManager.h"

#include "behavior/tree/BehaviorTree.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"

namespace Behavior {

BehaviorManager* BehaviorManager::instance() {
  // Never destroyed: trees may leave it while the process ends.
  static BehaviorManager* const manager = new BehaviorManager();
  return manager;
}

std::vector<BehaviorTree*> BehaviorManager::BehaviorTrees() const {
  std::vector<BehaviorTree*> out;
  for (BehaviorTree* t : trees_)
    if (t != nullptr) out.push_back(t);
  return out;
}

void BehaviorManager::Add(BehaviorTree* tree) {
  if (tree->managerSlot_ != BehaviorTree::kUnmanaged) return;
  tree->managerSlot_ = trees_.size();
  trees_.push_back(tree);
  // The frame step is hooked up with the first tree, not when the manager is made.
  if (!step_.active())
    step_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::BehaviorTrees,
                                        "BehaviorManager", [this] { Tick(); });
}

void BehaviorManager::Remove(BehaviorTree* tree) {
  if (tree->managerSlot_ == BehaviorTree::kUnmanaged) return;
  trees_[tree->managerSlot_] = nullptr;
  tree->managerSlot_ = BehaviorTree::kUnmanaged;
  // Between ticks the list is closed up once more than half is holes: with 5 slots, at the third
  // removal.
  ++holes_;
  // Without ticks (trees started and stopped between frames) the holes would pile up.
  if (!ticking_ && holes_ > trees_.size() / 2) CloseHoles();
}

void BehaviorManager::CloseHoles() {
  std::erase(trees_, nullptr);
  holes_ = 0;
  // The slots behind a hole have shifted, and a stale number would make Remove clear another
  // tree's entry.
  for (std::size_t i = 0; i < trees_.size(); ++i) trees_[i]->managerSlot_ = i;
}

void BehaviorManager::Tick() {
  ticking_ = true;
  // The size is taken once, so a tree added during the loop waits for the next frame.
  for (std::size_t i = 0, n = trees_.size(); i < n; ++i)
    if (BehaviorTree* t = trees_[i]) t->Tick();
  ticking_ = false;
  if (holes_ > 0) CloseHoles();
}

void BehaviorManager::Bind(Reflect::ClassBuilder<BehaviorManager>& b) {
  b.StaticProperty("instance", &BehaviorManager::instance).Method("BehaviorTrees", &BehaviorManager::BehaviorTrees);
}

}  // namespace Behavior
