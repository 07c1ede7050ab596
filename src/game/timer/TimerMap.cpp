/*
 * Finds timer records by id through a table of pages: the high bits of an id choose the page, the
 * low bits the record. erase only marks a record deleted; release later empties it, and a
 * completed page whose records are all released becomes spare for later ids. Pages are cut from
 * slabs, which own their memory until the map is cleared or destroyed.
 */
#include "game/timer/TimerMap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

namespace Game::Runtime {

TimerMap::~TimerMap() = default;

Timer* TimerMap::find(int sn) const {
  if (sn <= 0 || sn > lastSn_) return nullptr;
  Page* page = pageOf(sn);
  if (page == nullptr) return nullptr;
  const int i = sn & (kPageSize - 1);
  return (page->states[i] & ~kFailed) == kInUse ? &page->records[i] : nullptr;
}

void TimerMap::insertOnNewPage(int sn) {
  const std::int64_t page = sn >> kPageBits;
  if (pages_.empty()) firstPage_ = page;
  // Set before the loop because retireIfDone compares against it; otherwise the page just
  // completed would still count as the one taking new ids.
  lastSn_ = sn;
  while (firstPage_ + static_cast<std::int64_t>(pages_.size()) <= page) {
    pages_.push_back(newPage());
    // The page before is complete now: it may already be done.
    retireIfDone(firstPage_ + static_cast<std::int64_t>(pages_.size()) - 2);
  }
  current_ = pages_.back();
}

TimerMap::Erased TimerMap::erase(int sn) {
  if (sn <= 0 || sn > lastSn_) return {nullptr, false};
  Page* page = pageOf(sn);
  if (page == nullptr) return {nullptr, false};
  const int i = sn & (kPageSize - 1);
  std::uint8_t& state = page->states[i];
  if ((state & ~kFailed) != kInUse) return {nullptr, false};
  state |= kDeleted;
  --size_;
  return {&page->records[i], (state & kFailed) != 0};
}

void TimerMap::release(Timer* tm) {
  const int sn = tm->sn;
  std::uint8_t& state = stateOf(sn);
  // A cancelled timer was already subtracted by erase; one that simply finished is subtracted
  // here.
  if ((state & kDeleted) == 0) --size_;
  // Cleared before the handler is dropped, so a handler destructor that cancels this same id finds
  // nothing to erase.
  state = 0;
  tm->handler = nullptr;
  --pageOf(sn)->inUse;
  retireIfDone(sn >> kPageBits);
}

void TimerMap::clear(Timer* keep) {
  // Handlers go while the page table still stands, since their destructors may cancel other timers
  // and look ids up.
  for (Page* page : pages_)
    if (page != nullptr)
      for (Timer& tm : page->records)
        if (&tm != keep) tm.handler = nullptr;
  pages_.clear();
  leadingDone_ = 0;
  current_ = nullptr;
  spare_.clear();
  orphan_.reset();
  // The slab holding `keep` outlives this call, because that timer's handler is still running; the
  // next clear frees it.
  for (auto& slab : slabs_)
    if (keep != nullptr && slab->holds(keep)) orphan_ = std::move(slab);
  slabs_.clear();
  size_ = 0;
}

TimerMap::Page* TimerMap::pageOf(int sn) const {
  const std::int64_t i = (sn >> kPageBits) - firstPage_;
  if (i < 0 || i >= static_cast<std::int64_t>(pages_.size())) return nullptr;
  return pages_[static_cast<std::size_t>(i)];
}

TimerMap::Page* TimerMap::newPage() {
  if (!spare_.empty()) {
    Page* page = spare_.back();
    spare_.pop_back();
    // A spare page needs no reset: release has already zeroed the states and dropped the handlers.
    return page;
  }
  if (slabs_.empty() || slabs_.back()->full()) slabs_.push_back(std::make_unique<Slab>());
  return slabs_.back()->cut();
}

void TimerMap::retireIfDone(std::int64_t page) {
  const std::int64_t i = page - firstPage_;
  if (i < 0 || i >= static_cast<std::int64_t>(pages_.size())) return;
  Page*& slot = pages_[static_cast<std::size_t>(i)];
  // The page that new ids go to stays, however empty.
  const bool complete = page < (lastSn_ >> kPageBits);
  if (slot == nullptr || slot->inUse != 0 || !complete) return;
  spare_.push_back(slot);
  slot = nullptr;
  dropLeadingDone();
}

void TimerMap::dropLeadingDone() {
  while (leadingDone_ < pages_.size() && pages_[leadingDone_] == nullptr) ++leadingDone_;
  // Shifting the table only once half of it is done keeps each shift paid for.
  if (leadingDone_ < 64 || 2 * leadingDone_ < pages_.size()) return;
  // With 300 pages the shift waits until 150 leading ones are done; firstPage_ then rises by 150,
  // so the remaining ids still map to their pages.
  pages_.erase(pages_.begin(), pages_.begin() + static_cast<std::ptrdiff_t>(leadingDone_));
  firstPage_ += static_cast<std::int64_t>(leadingDone_);
  leadingDone_ = 0;
}

TimerMap::Slab::Slab() : pages_(static_cast<Page*>(std::aligned_alloc(kBytes, kBytes))) {
  if (pages_ == nullptr) throw std::bad_alloc();
  // Only a hint: without huge pages the slab works the same, a little slower.
  madvise(pages_, kBytes, MADV_HUGEPAGE);
}

TimerMap::Slab::~Slab() {
  // Only the first cut_ pages were constructed; the rest is raw memory.
  std::destroy_n(pages_, cut_);
  std::free(pages_);
}

bool TimerMap::Slab::holds(const Timer* tm) const {
  const auto* p = reinterpret_cast<const std::byte*>(tm);
  const auto* begin = reinterpret_cast<const std::byte*>(pages_);
  return p >= begin && p < begin + kBytes;
}

TimerMap::Page* TimerMap::Slab::cut() { return ::new (&pages_[cut_++]) Page; }

}  // namespace Game::Runtime
