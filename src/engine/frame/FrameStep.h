#pragma once
// A step registered with PlayerLoop::AddStep, owned: the step is removed when
// its handle is destroyed, reset or assigned over. A handle may go away while
// its phase runs, even from inside its own step; the step then does not run
// again.
namespace Engine {

class FrameStep {
 public:
  FrameStep() = default;
  ~FrameStep();
  FrameStep(FrameStep&& other) noexcept;
  FrameStep& operator=(FrameStep&& other) noexcept;
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  // Removes the step now; the handle is empty afterwards.
  void Reset();
  // Whether the step is still registered.
  bool active() const;

 private:
  friend class PlayerLoop;
  explicit FrameStep(int id) : id_(id) {}

  int id_ = 0;
};

}  // namespace Engine
