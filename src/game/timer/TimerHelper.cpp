#include "game/timer/TimerHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace Game::Runtime {

namespace {

constexpr int kTimerBlock = 256;
constexpr std::size_t kPrefetchAhead = 8;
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

void checkSpan(const char* what, int ms) {
  if (ms > TimerHelper::kMaxDelay)
    throw std::out_of_range("TimerHelper::add: " + std::string(what) + " of " + std::to_string(ms) +
                            " ms is longer than the longest a timer can wait (" +
                            std::to_string(TimerHelper::kMaxDelay) + " ms)");
}

}  // namespace

void TimerHelper::init() {
  if (!wheels.empty()) throw std::logic_error("TimerHelper::init: already initialised");
  jiffies_sec = static_cast<float>(jiffies_msec) * 0.001f;
  for (int level = kLevels - 1; level >= 0; --level)
    wheels.emplace_front(jiffies_msec * intpow(Wheel::dial_scale, level), jiffies_msec,
                         wheels.empty() ? nullptr : &wheels.front());
}

int TimerHelper::add(int delay, int cycle, std::function<bool(int)> handler) {
  requireInit("add");
  if (!handler) throw std::invalid_argument("TimerHelper::add: the handler is empty");
  checkSpan("delay", delay);
  checkSpan("cycle", cycle);
  Timer* tm = newTimer();
  tm->sn = fetchSn();
  tm->cycle = cycle;
  tm->handler = std::move(handler);
  mapSnTimer.insert(tm);
  innerAdd(delay + now(), tm);
  return tm->sn;
}

int TimerHelper::add(int delay, std::function<void(int)> handler) {
  if (!handler) throw std::invalid_argument("TimerHelper::add: the handler is empty");
  return add(delay, 0, [handler = std::move(handler)](int sn) {
    handler(sn);
    return false;
  });
}

void TimerHelper::del(int sn) {
  if (Timer* tm = mapSnTimer.find(sn)) innerDel(tm);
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
  if (nowTime >= kEpochSecs) rebase();
  for (int n = takeJiffies(); n > 0; --n) advanceJiffy();
  runExecuteTimers();
}

void TimerHelper::release() {
  mapSnTimer.forEach([this](Timer* tm) {
    if (tm != running_) std::destroy_at(tm);
  });
  mapSnTimer.clear();
  executeTimers.forget();
  freeTimers_ = {};
  wheels.clear();
  // A handler may release its own wheel set; its record goes when it returns.
  if (running_ == nullptr) timerBlocks_.clear();
}

void TimerHelper::innerAdd(int deadline, Timer* tm) {
  tm->deadline = deadline;
  std::int64_t r = std::max<std::int64_t>(0, std::int64_t{deadline} - now());
  int level = 0;
  while (level < kLevels - 1 && wheels[level].timeRange <= r) ++level;
  wheels[level].add(static_cast<int>(r), tm);
}

void TimerHelper::innerDel(Timer* tm) {
  tm->deleted = true;
  if (tm->container != nullptr) tm->container->remove(tm);
  mapSnTimer.erase(tm->sn);
  if (tm != running_) recycle(tm);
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
  TimerList& slot = wheels[0].nextDial();
  while (Timer* tm = slot.popFront()) executeTimers.append(tm);
  cascade();
}

void TimerHelper::cascade() {
  for (Wheel& wheel : wheels) {
    if (wheel.head != Wheel::dial_scale) return;
    wheel.head = 0;
    if (wheel.nextWheel == nullptr) return;
    TimerList& slot = wheel.nextWheel->nextDial();
    while (Timer* tm = slot.popFront()) innerAdd(tm->deadline, tm);
  }
}

void TimerHelper::runExecuteTimers() {
  while (Timer* tm = executeTimers.popFront()) {
    bool again = callHandler(tm);
    if (wheels.empty()) return;  // its handler released the wheel set
    if (tm->deleted) {
      recycle(tm);
    } else if (again && tm->cycle >= 1) {
      innerAdd(now() + tm->cycle, tm);
    } else {
      mapSnTimer.erase(tm->sn);
      recycle(tm);
    }
  }
}

bool TimerHelper::callHandler(Timer* tm) {
  running_ = tm;
  try {
    bool again = tm->handler(tm->sn);
    endRun(tm);
    return again;
  } catch (...) {
    endRun(tm);
    // A timer whose handler failed stays in the map, placed nowhere: it never runs again.
    if (!wheels.empty() && tm->deleted) recycle(tm);
    throw;
  }
}

void TimerHelper::endRun(Timer* tm) {
  running_ = nullptr;
  if (!wheels.empty()) return;
  std::destroy_at(tm);
  timerBlocks_.clear();
}

void TimerHelper::requireInit(const char* operation) const {
  if (wheels.empty())
    throw std::logic_error(std::string("TimerHelper::") + operation + ": not initialised, or already released");
}

Timer* TimerHelper::newTimer() {
  if (freeTimers_.empty()) {
    timerBlocks_.push_back(std::make_unique_for_overwrite<TimerStorage[]>(kTimerBlock));
    for (int i = kTimerBlock - 1; i >= 0; --i) freeTimers_.push_back(&timerBlocks_.back()[i]);
  }
  void* storage = freeTimers_.back();
  freeTimers_.pop_back();
  // Recycled records come back in the order they were dropped, scattered over the
  // pool; fetching a few ahead lets a burst of adds overlap their cache misses.
  if (freeTimers_.size() > kPrefetchAhead) __builtin_prefetch(freeTimers_[freeTimers_.size() - kPrefetchAhead], 1);
  return ::new (storage) Timer;
}

void TimerHelper::recycle(Timer* tm) {
  std::destroy_at(tm);
  freeTimers_.push_back(tm);
}

}  // namespace Game::Runtime
