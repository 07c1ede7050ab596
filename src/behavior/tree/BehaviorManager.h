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
  // Each tree knows its place in the list, so starting and stopping a tree
  // costs the same however many run; a stopped tree leaves a hole that the end
  // of the next tick closes.
  void Add(BehaviorTree* tree);
  void Remove(BehaviorTree* tree);
  void CloseHoles();

  std::vector<BehaviorTree*> trees_;  // null: a hole
  std::size_t holes_ = 0;
  Engine::FrameStep step_;
  bool ticking_ = false;
};

}  // namespace Behavior
