/*
 * Drives routines cooperatively from one shared list. Start runs a routine to its first yield,
 * WaitFor records what it waits for, and each resumption pass steps the routines that Due reports
 * ready for that point of the frame. A finished or stopped routine releases its enumerator at the
 * end of its last step and is dropped from the list by a pass. Routines waiting for another one
 * are woken by its Finish, not by polling.
 */
#include "engine/routine/Coroutine.h"

#include "engine/log/Guard.h"
#include "engine/frame/Time.h"
#include "engine/routine/ScriptRoutine.h"

namespace Engine {
namespace {

struct Scheduler {
  std::vector<Reflect::Ref<Coroutine>> running;  // in start order
  // Counts resumption passes, so that a routine yielding during a pass is not
  // resumed again by that same pass.
  std::uint64_t pass = 1;
};

Scheduler& scheduler() {
  static auto* s = new Scheduler();
  return *s;
}

}  // namespace

// owned_ records that an owner was given, since a null handle alone cannot tell an ownerless
// routine from one whose owner is gone.
Coroutine::Coroutine(std::unique_ptr<IEnumerator> routine, Reflect::Object* owner)
    : routine_(std::move(routine)), owner_(owner), owned_(owner != nullptr) {}

Reflect::Object* Coroutine::owner() const { return owner_.Get(); }

Reflect::Ref<Coroutine> Coroutine::Start(std::unique_ptr<IEnumerator> routine, Reflect::Object* owner) {
  if (!routine) return nullptr;
  auto coroutine = Reflect::MakeRef<Coroutine>(std::move(routine), owner);
  // Listed before its first step, so a StopAllOf called from inside that step already finds it.
  scheduler().running.push_back(coroutine);
  coroutine->Step();
  return coroutine->done_ ? nullptr : coroutine;
}

void Coroutine::Step() {
  running_ = true;
  bool more = false;
  try {
    more = routine_->MoveNext();
  } catch (...) {
    // more stays false, so a routine that throws ends like one that ran out, and its waiters
    // resume at once.
    LogEscaped(std::current_exception());
  }
  running_ = false;
  if (done_) {  // stopped from inside its own step
    Finish(false);
    return;
  }
  if (!more) {
    done_ = true;
    Finish(true);
    return;
  }
  WaitFor(routine_->Current());
}

void Coroutine::WaitFor(Reflect::Ref<YieldInstruction> instruction) {
  wait_ = std::move(instruction);
  waitKind_ = wait_ ? wait_->kind() : Kind::NextFrame;
  yieldFrame_ = Time::frameCount();
  yieldPass_ = scheduler().pass;
  switch (waitKind_) {
    // Yielding 0.5 seconds at time 2.0 sets until_ to 2.5, an absolute time on the scaled clock.
    case Kind::ScaledSeconds: until_ = Time::timeAsDouble() + wait_->seconds(); break;
    case Kind::RealtimeSeconds: until_ = Time::unscaledTimeAsDouble() + wait_->seconds(); break;
    case Kind::Routine: {
      auto* other = static_cast<Coroutine*>(wait_.Get());
      // Neither a finished routine nor this one itself could ever wake the waiter, so both cases
      // become a plain one-frame wait.
      if (other->done_ || other == this) waitKind_ = Kind::NextFrame;
      else other->waiters_.emplace_back(this);
      break;
    }
    default: break;
  }
}

void Coroutine::Stop() {
  if (done_) return;
  done_ = true;
  // Inside its own step the enumerator is still executing and must not be destroyed; Step sees
  // done_ afterwards and finishes then.
  if (!running_) Finish(false);
}

// A routine that finished on its own hands over to its waiters at once; one
// that was stopped lets them go on in the next frame.
void Coroutine::Finish(bool resumeWaitersNow) {
  // Keeps this object alive while references to it are released below.
  Reflect::Ref<Coroutine> keep(this);
  routine_.reset();
  wait_ = nullptr;
  auto waiters = std::move(waiters_);
  for (auto& waiter : waiters) {
    if (waiter->done_) continue;
    if (resumeWaitersNow) {
      waiter->Step();
    } else {
      waiter->waitKind_ = Kind::NextFrame;
      waiter->yieldFrame_ = Time::frameCount();
    }
  }
}

bool Coroutine::Due(Kind point) const {
  // A routine that yields during pass 2 stores 2 and is skipped until the counter moves on.
  if (done_ || running_ || yieldPass_ == scheduler().pass) return false;
  switch (waitKind_) {
    // A yield in frame 10 is due from frame 11, even if an update pass still follows in frame 10.
    case Kind::NextFrame: return point == Kind::NextFrame && yieldFrame_ < Time::frameCount();
    // The small tolerance keeps rounding in summed frame times from costing an extra frame.
    case Kind::ScaledSeconds: return point == Kind::NextFrame && Time::timeAsDouble() >= until_ - 1e-6;
    case Kind::RealtimeSeconds: return point == Kind::NextFrame && Time::unscaledTimeAsDouble() >= until_ - 1e-6;
    case Kind::Custom: return point == Kind::NextFrame && !wait_->keepWaiting();
    case Kind::FixedUpdate: return point == Kind::FixedUpdate;
    case Kind::EndOfFrame: return point == Kind::EndOfFrame;
    case Kind::Routine: return false;
  }
  return false;
}

void Coroutine::Resume(Kind point) {
  Scheduler& s = scheduler();
  ++s.pass;
  // Routines started during the pass are appended and waited for by index.
  for (std::size_t i = 0; i < s.running.size(); ++i) {
    Coroutine* c = s.running[i].Get();
    // Stopping here makes Due false below, and the routine's waiters go on in the next frame.
    if (c->owned_ && !c->done_ && c->owner_.IsNull()) c->Stop();
    if (c->Due(point)) c->Step();
  }
  // Erasing waits until the loop is over, so indexes do not shift while routines are stepped.
  std::erase_if(s.running, [](const Reflect::Ref<Coroutine>& c) { return c->done_; });
  ++s.pass;
}

void Coroutine::ResumeAfterFixedUpdate() { Resume(Kind::FixedUpdate); }
void Coroutine::ResumeInUpdate() { Resume(Kind::NextFrame); }
void Coroutine::ResumeAtEndOfFrame() { Resume(Kind::EndOfFrame); }

void Coroutine::StopAllOf(const Reflect::Object* owner) {
  for (std::size_t i = 0; i < scheduler().running.size(); ++i) {
    Coroutine* c = scheduler().running[i].Get();
    // Without the owned_ test, a null owner would also match the routines started without one.
    if (c->owned_ && c->owner_.Get() == owner) c->Stop();
  }
}

void Coroutine::StopAll() {
  auto running = std::move(scheduler().running);
  for (auto& c : running) c->Stop();
}

void Coroutine::Bind(Reflect::ClassBuilder<Coroutine>& b) {
  b.Property("isDone", &Coroutine::isDone)
      .Method("Stop", &Coroutine::Stop)
      .StaticMethod(
          "Start", +[](ScriptRoutine routine) { return Start(std::move(routine).Take()); }, {"routine"});
}

}  // namespace Engine
