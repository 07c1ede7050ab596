#pragma once
// Ticks every running tree once a frame, in the frame's behavior step, in the
// order they started; a tree started during the step ticks from the next frame.
// Scripts reach the one instance.
#include <vector>

#include "engine/frame/FrameStep.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"

namespace Behavior {

class BehaviorTree;

class BehaviorManager : public Reflect::Object {
  REFLECT_CLASS(BehaviorManager, Reflect::Object)
 public:
  static BehaviorManager* instance();

  // The trees that run, paused ones included.
  std::vector<BehaviorTree*> BehaviorTrees() const;
  void Tick();

  static void Bind(Reflect::ClassBuilder<BehaviorManager>& b);

 private:
  friend class BehaviorTree;
  void Add(BehaviorTree* tree);
  void Remove(BehaviorTree* tree);

  std::vector<BehaviorTree*> trees_;  // null: removed during the tick
  Engine::FrameStep step_;
  bool ticking_ = false;
};

}  // namespace Behavior
