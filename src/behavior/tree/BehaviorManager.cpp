#include "behavior/tree/BehaviorManager.h"

#include <algorithm>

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
  if (std::find(trees_.begin(), trees_.end(), tree) != trees_.end()) return;
  trees_.push_back(tree);
  if (!step_.active())
    step_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Update, Engine::FrameStepOrder::BehaviorTrees,
                                        "BehaviorManager", [this] { Tick(); });
}

void BehaviorManager::Remove(BehaviorTree* tree) {
  auto it = std::find(trees_.begin(), trees_.end(), tree);
  if (it == trees_.end()) return;
  if (ticking_) *it = nullptr;
  else trees_.erase(it);
}

void BehaviorManager::Tick() {
  ticking_ = true;
  for (std::size_t i = 0, n = trees_.size(); i < n; ++i)
    if (BehaviorTree* t = trees_[i]) t->Tick();
  ticking_ = false;
  std::erase(trees_, nullptr);
}

void BehaviorManager::Bind(Reflect::ClassBuilder<BehaviorManager>& b) {
  b.StaticProperty("instance", &BehaviorManager::instance).Method("BehaviorTrees", &BehaviorManager::BehaviorTrees);
}

}  // namespace Behavior
