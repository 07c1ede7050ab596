#include "game/timer/TimerHelper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace Game::Runtime {

namespace {

// Cancelled timers may outnumber live ones by this much before a tick sweeps
// them out of their slots: a sweep walks every slot, so it waits until it frees
// at least as many records as it visits live ones.
constexpr int kSweepSlack = 4096;
// Up to this the jiffies of a tick are counted by repeated single-precision
// subtraction; far above it that subtraction loses jiffies, and stops changing
// the value at all.
constexpr float kCountedPileSecs = 64.0f;
// Longer than any delay, with room for the jiffies' lag behind the clock: every
// timer placed before such a tick has run by its end.
constexpr float kLongestTickSecs = INT32_MAX / 1000.0f;

int intpow(int n, int m) {
  int p = 1;
  for (; m > 0; --m) p *= n;
  return p;
}

[[noreturn]] void throwTooLong(const char* what, int ms) {
  throw std::out_of_range("TimerHelper::add: " + std::string(what) + " of " + std::to_string(ms) +
                          " ms is longer than the longest a timer can wait (" +
                          std::to_string(TimerHelper::kMaxDelay) + " ms)");
}

void checkSpan(const char* what, int ms) {
  if (ms > TimerHelper::kMaxDelay) [[unlikely]]
    throwTooLong(what, ms);
}

}  // namespace

void TimerHelper::init() {
  if (!wheels.empty()) throw std::logic_error("TimerHelper::init: already initialised");
  jiffies_sec = static_cast<float>(jiffies_msec) * 0.001f;
  wheels.resize(kLevels);
  for (int level = kLevels - 1; level >= 0; --level)
    wheels[level] = std::make_unique<Wheel>(jiffies_msec * intpow(Wheel::dial_scale, level),
                                            level + 1 < kLevels ? wheels[level + 1].get() : nullptr);
}

void TimerHelper::checkAdd(int delay, int cycle, bool emptyHandler) const {
  requireInit("add");
  if (emptyHandler) throw std::invalid_argument("TimerHelper::add: the handler is empty");
  checkSpan("delay", delay);
  checkSpan("cycle", cycle);
}

int TimerHelper::add(int delay, std::function<void(int)> handler) {
  if (!handler) throw std::invalid_argument("TimerHelper::add: the handler is empty");
  return add(delay, 0, [handler = std::move(handler)](int sn) {
    handler(sn);
    return false;
  });
}

void TimerHelper::del(int sn) {
  auto [tm, failed] = mapSnTimer.erase(sn);
  if (tm == nullptr || tm == running_) return;  // a running timer is dropped once its handler returns
  if (failed) {
    mapSnTimer.release(tm);
    return;
  }
  ++lingering_;
  // Inside a tick the list walk may free the record before a batch is dropped.
  if (running_ == nullptr)
    dropHandlerSoon(tm);
  else
    tm->handler = nullptr;
}

void TimerHelper::tick(float deltaTime) {
  requireInit("tick");
  if (running_ != nullptr) throw std::logic_error("TimerHelper::tick: called from inside one of its own handlers");
  if (!(deltaTime >= 0.0f) || std::isinf(deltaTime))
    throw std::invalid_argument("TimerHelper::tick: deltaTime must be a finite number of seconds, not negative; got " +
                                std::to_string(deltaTime));
  deltaTime = std::min(deltaTime, kLongestTickSecs);
  pileSecs += deltaTime;
  nowTime += deltaTime;
  dropPendingHandlers();
  if (wheels.empty()) return;  // a dropped handler's destructor released the wheel set
  if (nowTime >= kEpochSecs) rebase();
  if (lingering_ > mapSnTimer.size() + kSweepSlack) sweep();
  for (int n = takeJiffies(); n > 0; --n) advanceJiffy();
  runExecuteTimers();
}

void TimerHelper::release() {
  dropCount_ = 0;
  // A handler may release its own wheel set; its record goes when it returns.
  mapSnTimer.clear(running_);
  executeTimers.forget();
  wheels.clear();
  lingering_ = 0;
}

void TimerHelper::innerAdd(int deadline, Timer* tm) {
  tm->deadline = deadline;
  std::int64_t r = std::max<std::int64_t>(0, std::int64_t{deadline} - now());
  int level = 0;
  while (level < kLevels - 1 && wheels[level]->timeRange <= r) ++level;
  wheels[level]->add(static_cast<int>(r), tm);
}

void TimerHelper::rebase() {
  // Dividing by a power of two and subtracting whole epochs are exact in single precision.
  float epochs = std::floor(nowTime / kEpochSecs);
  nowTime -= epochs * kEpochSecs;
  std::int64_t shift = static_cast<std::int64_t>(epochs) * kEpochMs;
  mapSnTimer.forEach(
      [shift](Timer* tm) { tm->deadline = static_cast<int>(std::max<std::int64_t>(tm->deadline - shift, INT32_MIN)); });
}

int TimerHelper::takeJiffies() {
  if (pileSecs < jiffies_sec) return 0;
  if (pileSecs > kCountedPileSecs) {
    double jiffies = std::floor(double{pileSecs} / jiffies_sec);
    pileSecs = std::max(0.0f, static_cast<float>(pileSecs - jiffies * jiffies_sec));
    return static_cast<int>(jiffies);
  }
  int n = 0;
  do {
    pileSecs -= jiffies_sec;
    ++n;
  } while (pileSecs >= jiffies_sec);
  return n;
}

void TimerHelper::advanceJiffy() {
  executeTimers.appendAll(wheels[0]->nextDial());
  cascade();
}

void TimerHelper::cascade() {
  for (auto& wheel : wheels) {
    if (wheel->head != Wheel::dial_scale) return;
    wheel->head = 0;
    if (wheel->nextWheel == nullptr) return;
    TimerList& slot = wheel->nextWheel->nextDial();
    while (Timer* tm = slot.popFront()) {
      if (mapSnTimer.deleted(tm)) {
        --lingering_;
        mapSnTimer.release(tm);
      } else {
        innerAdd(tm->deadline, tm);
      }
    }
  }
}

void TimerHelper::runExecuteTimers() {
  while (Timer* tm = executeTimers.popFront()) {
    if (mapSnTimer.deleted(tm)) {
      --lingering_;
      mapSnTimer.release(tm);
      continue;
    }
    bool again = callHandler(tm);
    if (wheels.empty()) return;  // its handler released the wheel set
    if (again && tm->cycle >= 1 && !mapSnTimer.deleted(tm))
      innerAdd(now() + tm->cycle, tm);
    else
      mapSnTimer.release(tm);
  }
}

bool TimerHelper::callHandler(Timer* tm) {
  running_ = tm;
  try {
    bool again = tm->handler(tm->sn);
    endRun();
    return again;
  } catch (...) {
    endRun();
    if (!wheels.empty()) {
      if (mapSnTimer.deleted(tm))
        mapSnTimer.release(tm);
      else
        mapSnTimer.markFailed(tm);
    }
    throw;
  }
}

void TimerHelper::endRun() {
  running_ = nullptr;
  if (wheels.empty()) mapSnTimer.clear();
}

void TimerHelper::requireInit(const char* operation) const {
  if (wheels.empty())
    throw std::logic_error(std::string("TimerHelper::") + operation + ": not initialised, or already released");
}

void TimerHelper::dropHandlerSoon(Timer* tm) {
  dropBatch_[dropCount_++] = tm;
  if (dropCount_ == kDropBatch) dropPendingHandlers();
}

void TimerHelper::dropPendingHandlers() {
  // A handler's destructor may cancel timers in turn: they queue anew, and are
  // dropped before this returns.
  while (dropCount_ > 0) {
    const std::array<Timer*, kDropBatch> batch = dropBatch_;
    const int n = std::exchange(dropCount_, 0);
    for (int i = 0; i < n; ++i) __builtin_prefetch(batch[i], 1);
    for (int i = 0; i < n; ++i) batch[i]->handler = nullptr;
  }
}

void TimerHelper::sweep() {
  auto gone = [this](const Timer* tm) { return mapSnTimer.deleted(tm); };
  auto drop = [this](Timer* tm) { mapSnTimer.release(tm); };
  for (auto& wheel : wheels)
    for (TimerList& slot : wheel->vecDial) slot.removeIf(gone, drop);
  executeTimers.removeIf(gone, drop);
  lingering_ = 0;
}

}  // namespace Game::Runtime
