#pragma once
// A started routine. It belongs to the object that started it (a
// MonoBehaviour, which stops its routines when it is destroyed or its object
// deactivated; a routine also stops once its owner is gone) or, when started
// without one, to the engine. Yielding a Coroutine waits until it has
// finished or stopped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/IEnumerator.h"
#include "engine/routine/YieldInstruction.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Engine {

class Coroutine : public YieldInstruction {
  REFLECT_CLASS(Coroutine, YieldInstruction)
 public:
  Coroutine(std::unique_ptr<IEnumerator> routine, Reflect::Object* owner);

  // Runs the routine to its first yield now; null when it finished there.
  static Reflect::Ref<Coroutine> Start(std::unique_ptr<IEnumerator> routine, Reflect::Object* owner = nullptr);

  Kind kind() const override { return Kind::Routine; }
  bool isDone() const { return done_; }
  Reflect::Object* owner() const;
  void Stop();

  static void StopAllOf(const Reflect::Object* owner);
  static void StopAll();

  // The frame's resumption points.
  static void ResumeAfterFixedUpdate();
  static void ResumeInUpdate();
  static void ResumeAtEndOfFrame();

  static void Bind(Reflect::ClassBuilder<Coroutine>& b);

 private:
  void Step();
  void WaitFor(Reflect::Ref<YieldInstruction> instruction);
  void Finish(bool resumeWaitersNow);
  bool Due(Kind point) const;
  static void Resume(Kind point);

  std::unique_ptr<IEnumerator> routine_;
  Reflect::Handle<Reflect::Object> owner_;
  bool owned_ = false;
  bool done_ = false;
  bool running_ = false;
  Reflect::Ref<YieldInstruction> wait_;
  Kind waitKind_ = Kind::NextFrame;
  double until_ = 0;
  long yieldFrame_ = 0;
  std::uint64_t yieldPass_ = 0;
  std::vector<Reflect::Ref<Coroutine>> waiters_;
};

}  // namespace Engine
