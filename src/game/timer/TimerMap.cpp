#include "game/timer/TimerMap.h"

#include <algorithm>
#include <bit>

namespace Game::Runtime {

namespace {

constexpr std::size_t kMinCapacity = 64;
constexpr int kRunBits = 4;

}  // namespace

std::size_t TimerMap::home(int sn) const {
  // Runs of 16 consecutive ids sit side by side, as ids are handed out in sequence;
  // the runs are spread by Fibonacci hashing, so ids that share their low bits (one
  // timer kept out of every 64 added, say) do not pile up.
  auto u = static_cast<std::uint32_t>(sn);
  std::uint64_t run = (std::uint64_t{u >> kRunBits} * 0x9E3779B97F4A7C15ull) >> shift_;
  return static_cast<std::size_t>(run << kRunBits | (u & ((1u << kRunBits) - 1)));
}

std::size_t TimerMap::indexOf(int sn) const {
  const std::size_t mask = entries_.size() - 1;
  std::size_t i = home(sn);
  while (entries_[i].sn != 0 && entries_[i].sn != sn) i = (i + 1) & mask;
  return i;
}

Timer* TimerMap::find(int sn) const {
  if (size_ == 0 || sn <= 0) return nullptr;
  return entries_[indexOf(sn)].tm;
}

void TimerMap::insert(Timer* tm) {
  if (2 * static_cast<std::size_t>(size_ + 1) > entries_.size()) resize(std::max(kMinCapacity, 2 * entries_.size()));
  entries_[indexOf(tm->sn)] = {tm->sn, tm};
  ++size_;
}

void TimerMap::erase(int sn) {
  if (size_ == 0 || sn <= 0) return;
  const std::size_t mask = entries_.size() - 1;
  std::size_t hole = indexOf(sn);
  if (entries_[hole].sn == 0) return;
  // Backward-shift deletion: pull later entries of the probe run into the hole
  // when the hole lies between their home and where they sit.
  for (std::size_t j = (hole + 1) & mask; entries_[j].sn != 0; j = (j + 1) & mask) {
    std::size_t h = home(entries_[j].sn);
    if (((j - h) & mask) >= ((j - hole) & mask)) {
      entries_[hole] = entries_[j];
      hole = j;
    }
  }
  entries_[hole] = {};
  --size_;
}

void TimerMap::clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  shift_ = 64;
  size_ = 0;
}

void TimerMap::resize(std::size_t capacity) {
  std::vector<Entry> old = std::move(entries_);
  entries_.assign(capacity, Entry{});
  shift_ = 64 - (std::countr_zero(capacity) - kRunBits);
  for (const Entry& e : old)
    if (e.sn != 0) entries_[indexOf(e.sn)] = e;
}

}  // namespace Game::Runtime
