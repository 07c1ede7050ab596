#pragma once
// An operation that finishes in a later frame; routines can wait for it.
#include <functional>
#include <vector>

#include "engine/routine/YieldInstruction.h"

namespace Engine {

class AsyncOperation : public YieldInstruction {
  REFLECT_CLASS(AsyncOperation, YieldInstruction)
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  // Called once, when the operation is done (at once if it already is).
  void OnCompleted(std::function<void(AsyncOperation*)> callback);

  Kind kind() const override { return Kind::Custom; }
  bool keepWaiting() const override { return !done_; }

  // For the operation's owner.
  void SetProgress(float progress) { progress_ = progress; }
  void Complete();

  static void Bind(Reflect::ClassBuilder<AsyncOperation>& b);

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void(AsyncOperation*)>> completed_;
};

}  // namespace Engine
