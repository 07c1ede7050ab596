/*
 * Keeps the registered MonoBehaviours in one process-wide list and runs the frame passes over it
 * by index. BeginFrame fixes which behaviours may start, RunStarts marks them started, and the
 * update and GUI passes skip those not yet started. User callbacks run through Guard and may add
 * or remove behaviours, so removal during a pass only blanks the slot, and EndFrame compacts the
 * list.
 */
#include "engine/core/BehaviourList.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"
#include "engine/core/MonoBehaviour.h"

namespace Engine {
namespace {

struct List {
  // Creation order; destroyed behaviours leave null until the frame ends.
  std::vector<MonoBehaviour*> behaviours;
  std::uint64_t nextOrder = 1;
  // Behaviours of at least this order were added during the current frame.
  std::uint64_t frameLimit = 1;
  int awakeHolds = 0;
  std::vector<Reflect::Handle<MonoBehaviour>> held;
  int iterating = 0;
};

List& list() {
  static auto* l = new List();
  return *l;
}

}  // namespace

std::uint64_t BehaviourList::Add(MonoBehaviour* behaviour) {
  list().behaviours.push_back(behaviour);
  return list().nextOrder++;
}

void BehaviourList::Remove(MonoBehaviour* behaviour) {
  auto& all = list().behaviours;
  for (auto& b : all)
    if (b == behaviour) b = nullptr;
  // Erasing during a pass would shift later entries under its running index and skip one, so the
  // null stays until no pass is running.
  if (list().iterating == 0) std::erase(all, nullptr);
}

void BehaviourList::BeginAwakeBatch() { ++list().awakeHolds; }

void BehaviourList::EndAwakeBatch() {
  List& l = list();
  // With two nested batches the first End takes the count from 2 to 1 and returns; the second
  // reaches 0 and releases the held behaviours.
  if (--l.awakeHolds > 0) return;
  // Moved out first, so a batch opened by one of these calls fills a fresh list instead of the one
  // being walked.
  auto held = std::move(l.held);
  for (auto& h : held)
    if (MonoBehaviour* b = h.Get()) b->SyncLifeCycle();
}

bool BehaviourList::awakeHeld() { return list().awakeHolds > 0; }

void BehaviourList::HoldAwake(MonoBehaviour* behaviour) { list().held.emplace_back(behaviour); }

// With orders 1 to 3 given out the limit becomes 4; a behaviour added during the frame gets order
// 4 and RunStarts passes it over until the next BeginFrame.
void BehaviourList::BeginFrame() { list().frameLimit = list().nextOrder; }

namespace {

// Calls `call` on every behaviour that takes part in this frame and is active
// and enabled; behaviours added meanwhile are appended and skipped.
template <class Call>
void forEachRunning(Call&& call) {
  List& l = list();
  ++l.iterating;
  // Indexed with the size read again each round, because a callback may append and reallocate the
  // vector.
  for (std::size_t i = 0; i < l.behaviours.size(); ++i) {
    MonoBehaviour* b = l.behaviours[i];
    if (b == nullptr || !b->isActiveAndEnabled()) continue;
    call(*b);
  }
  --l.iterating;
}

}  // namespace

void BehaviourList::RunStarts() {
  List& l = list();
  ++l.iterating;
  for (std::size_t i = 0; i < l.behaviours.size(); ++i) {
    MonoBehaviour* b = l.behaviours[i];
    if (b == nullptr || b->order_ >= l.frameLimit || b->started_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not run a second time.
    b->started_ = true;
    Guard([b] { b->Start(); });
  }
  --l.iterating;
}

void BehaviourList::RunFixedUpdates() {
  forEachRunning([](MonoBehaviour& b) {
    if (b.started_) Guard([&b] { b.FixedUpdate(); });
  });
}

void BehaviourList::RunUpdates() {
  forEachRunning([](MonoBehaviour& b) {
    if (b.started_) Guard([&b] { b.Update(); });
  });
}

void BehaviourList::RunLateUpdates() {
  forEachRunning([](MonoBehaviour& b) {
    if (b.started_) Guard([&b] { b.LateUpdate(); });
  });
}

void BehaviourList::RunOnGUI(const std::function<void()>& before) {
  forEachRunning([&before](MonoBehaviour& b) {
    if (!b.started_) return;
    before();
    Guard([&b] { b.OnGUI(); });
  });
}

void BehaviourList::EndFrame() {
  if (list().iterating == 0) std::erase(list().behaviours, nullptr);
}

void BehaviourList::OnApplicationFocus(bool hasFocus) {
  forEachRunning([hasFocus](MonoBehaviour& b) { Guard([&] { b.OnApplicationFocus(hasFocus); }); });
}

void BehaviourList::OnApplicationPause(bool paused) {
  forEachRunning([paused](MonoBehaviour& b) { Guard([&] { b.OnApplicationPause(paused); }); });
}

void BehaviourList::OnApplicationQuit() {
  List& l = list();
  ++l.iterating;
  for (std::size_t i = 0; i < l.behaviours.size(); ++i)
    if (MonoBehaviour* b = l.behaviours[i]; b != nullptr && b->awoken_) Guard([b] { b->OnApplicationQuit(); });
  --l.iterating;
}

}  // namespace Engine
