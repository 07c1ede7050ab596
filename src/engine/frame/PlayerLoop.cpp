/*
 * Keeps one ordered list of callbacks per frame phase and runs them around the engine's own work.
 * AddStep and RemoveStep edit a phase's lists directly while it is idle; while it runs they only
 * queue into `added` or set `removed`, and mergeAdded applies both once RunPhase has walked the
 * list. Ids come from one counter shared by all phases, so RemoveStep and HasStep need no phase
 * and search them all.
 */
#include "engine/frame/PlayerLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/log/Guard.h"

namespace Engine {
namespace {

struct Step {
  int id;
  int order;
  std::string name;
  std::function<void()> run;
  bool removed = false;
};

struct Loop {
  std::array<std::vector<Step>, kFramePhaseCount> phases;
  std::array<std::vector<Step>, kFramePhaseCount> added;  // while the phase runs
  std::array<bool, kFramePhaseCount> running{};
  int nextId = 1;
};

// Never deleted, so calls made while other statics are being destroyed at exit still find a live
// object.
Loop& loop() {
  static auto* l = new Loop();
  return *l;
}

// upper_bound lands behind equal orders, which keeps ties in registration order: a new 0 put into
// -1, 0, 5 goes between 0 and 5.
void insertOrdered(std::vector<Step>& steps, Step step) {
  auto at = std::upper_bound(steps.begin(), steps.end(), step.order,
                             [](int order, const Step& s) { return order < s.order; });
  steps.insert(at, std::move(step));
}

// The removed steps' functions, taken out before their vectors change: a
// function's captures may own other steps, whose removal comes back here.
std::vector<std::function<void()>> takeRemoved(std::vector<Step>& steps) {
  std::vector<std::function<void()>> dropped;
  for (Step& s : steps)
    if (s.removed) dropped.emplace_back().swap(s.run);
  std::erase_if(steps, [](const Step& s) { return s.removed; });
  return dropped;
}

void mergeAdded(int phase) {
  Loop& l = loop();
  auto dropped = takeRemoved(l.phases[phase]);
  auto droppedAdded = takeRemoved(l.added[phase]);
  for (Step& s : l.added[phase]) insertOrdered(l.phases[phase], std::move(s));
  l.added[phase].clear();
}

}  // namespace

FrameStep PlayerLoop::AddStep(FramePhase phase, int order, std::string name, std::function<void()> step) {
  Loop& l = loop();
  int p = static_cast<int>(phase);
  Step s{l.nextId++, order, std::move(name), std::move(step)};
  int id = s.id;
  // Growing the running vector could move its elements and leave RunPhase with a dangling
  // reference to the step it is executing.
  if (l.running[p]) l.added[p].push_back(std::move(s));
  else insertOrdered(l.phases[p], std::move(s));
  return FrameStep(id);
}

void PlayerLoop::RemoveStep(int id) {
  Loop& l = loop();
  // Declared outside the loop so that the functions are destroyed only after every phase has been
  // searched; a capture that removes another step then re-enters with the lists settled.
  std::vector<std::function<void()>> dropped;
  for (int p = 0; p < kFramePhaseCount; ++p) {
    for (auto* steps : {&l.phases[p], &l.added[p]})
      for (Step& s : *steps)
        if (s.id == id) s.removed = true;
    if (!l.running[p])
      for (auto& run : takeRemoved(l.phases[p])) dropped.push_back(std::move(run));
  }
}

bool PlayerLoop::HasStep(int id) {
  for (int p = 0; p < kFramePhaseCount; ++p)
    for (auto* steps : {&loop().phases[p], &loop().added[p]})
      for (const Step& s : *steps)
        if (s.id == id && !s.removed) return true;
  return false;
}

void PlayerLoop::RunPhase(FramePhase phase, const std::function<void()>& engineWork) {
  Loop& l = loop();
  int p = static_cast<int>(phase);
  l.running[p] = true;
  bool engineDone = !engineWork;
  // Indexing, not iterators: a step may remove steps (marking them) while the
  // vector itself stays put until the phase ends.
  for (std::size_t i = 0; i < l.phases[p].size(); ++i) {
    if (!engineDone && l.phases[p][i].order >= 0) {
      engineDone = true;
      Guard(engineWork);
    }
    Step& s = l.phases[p][i];
    if (!s.removed) Guard(s.run);
  }
  // Reached with work left only if no step had an order of 0 or more.
  if (!engineDone) Guard(engineWork);
  // Cleared before the merge, so that a removal triggered by a dropped function's captures erases
  // its step at once instead of just marking it.
  l.running[p] = false;
  mergeAdded(p);
}

}  // namespace Engine
