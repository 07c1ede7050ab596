/*
 * Runs an operation's callbacks when it completes and shows its state to scripts.
 */
#include "engine/scene/AsyncOperation.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation*)> callback) {
  if (done_) callback(this);
  else completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  // A callback may drop the last outside reference; this one keeps the object alive meanwhile.
  Reflect::Ref<AsyncOperation> keep(this);
  auto callbacks = std::move(completed_);
  for (auto& callback : callbacks) callback(this);
}

void AsyncOperation::Bind(Reflect::ClassBuilder<AsyncOperation>& b) {
  b.Property("isDone", &AsyncOperation::isDone).Property("progress", &AsyncOperation::progress);
}

}  // namespace Engine
