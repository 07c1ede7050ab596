#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/error/GameFrameworkException.h"
#include "framework/reference/ReferencePool.h"

namespace {

std::atomic<int> livePackets{0};

struct Packet : Framework::IReference {
  int sequence = -1;
  Packet() { ++livePackets; }
  ~Packet() override { --livePackets; }
  void Clear() override { sequence = -1; }
};

struct Other : Framework::IReference {
  void Clear() override {}
};

// A hand-over queue as the network thread uses one.
class Queue {
 public:
  void Push(Reflect::Ref<Packet> p) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(p));
    }
    ready_.notify_one();
  }
  Reflect::Ref<Packet> Pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !items_.empty(); });
    Reflect::Ref<Packet> p = std::move(items_.front());
    items_.pop_front();
    return p;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Reflect::Ref<Packet>> items_;
};

}  // namespace

TEST(FrameworkReferencePool, ReleasedRecordIsClearedAndHandedOutAgain) {
  Reflect::Ref<Packet> first = Framework::ReferencePool::Acquire<Packet>();
  first->sequence = 7;
  Packet* address = first.Get();
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 1u);

  Framework::ReferencePool::Release(std::move(first));
  EXPECT_FALSE(first);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), 1u);

  Reflect::Ref<Packet> again = Framework::ReferencePool::Acquire<Packet>();
  EXPECT_EQ(again.Get(), address);
  EXPECT_EQ(again->sequence, -1);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetAcquireCount<Packet>(), 2u);
  EXPECT_EQ(Framework::ReferencePool::GetReleaseCount<Packet>(), 1u);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Other>(), 0u);
}

TEST(FrameworkReferencePool, RecordStillHeldElsewhereIsNeitherClearedNorReused) {
  Reflect::Ref<Packet> p = Framework::ReferencePool::Acquire<Packet>();
  p->sequence = 3;
  Reflect::Ref<Packet> keptByScript = p;

  Framework::ReferencePool::Release(std::move(p));

  EXPECT_EQ(keptByScript->sequence, 3);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), 0u);
  EXPECT_NE(Framework::ReferencePool::Acquire<Packet>().Get(), keptByScript.Get());
}

TEST(FrameworkReferencePool, ReleasingNothingIsAnError) {
  EXPECT_THROW(Framework::ReferencePool::Release(Reflect::Ref<Packet>()), Framework::GameFrameworkException);
}

TEST(FrameworkReferencePool, ClearAndRemoveAllDropPooledRecords) {
  Framework::ReferencePool::Add<Packet>(3);
  Framework::ReferencePool::Add<Other>(2);
  EXPECT_EQ(livePackets.load(), 3);

  Framework::ReferencePool::RemoveAll<Packet>();
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Other>(), 2u);
  EXPECT_EQ(livePackets.load(), 0);

  Framework::ReferencePool::Release(Framework::ReferencePool::Acquire<Packet>());
  Framework::ReferencePool::Clear();
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Other>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetAcquireCount<Packet>(), 0u);
  EXPECT_EQ(livePackets.load(), 0);
}

// The network thread acquires and fills packets, the main thread reads and
// releases them: a record handed out while still in use would show up as a
// sequence number that was overwritten or cleared.
TEST(FrameworkReferencePool, NetworkThreadAcquiresWhileMainThreadReleases) {
  constexpr int kPackets = 20000;
  Queue queue;
  std::thread network([&] {
    for (int i = 0; i < kPackets; ++i) {
      Reflect::Ref<Packet> p = Framework::ReferencePool::Acquire<Packet>();
      EXPECT_EQ(p->sequence, -1);
      p->sequence = i;
      queue.Push(std::move(p));
    }
  });
  int mismatches = 0;
  for (int i = 0; i < kPackets; ++i) {
    Reflect::Ref<Packet> p = queue.Pop();
    if (p->sequence != i) ++mismatches;
    Framework::ReferencePool::Release(std::move(p));
  }
  network.join();

  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetAcquireCount<Packet>(), static_cast<std::size_t>(kPackets));
  EXPECT_EQ(Framework::ReferencePool::GetReleaseCount<Packet>(), static_cast<std::size_t>(kPackets));
  // How many records were reused depends on how the threads interleave; none may be lost.
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), static_cast<std::size_t>(livePackets.load()));
}

TEST(FrameworkReferencePool, TwoThreadsAcquireAndReleaseTheirOwnRecords) {
  constexpr int kRounds = 20000;
  auto work = [] {
    for (int i = 0; i < kRounds; ++i) {
      Reflect::Ref<Packet> p = Framework::ReferencePool::Acquire<Packet>();
      EXPECT_EQ(p->sequence, -1);
      p->sequence = i;
      Framework::ReferencePool::Release(std::move(p));
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();

  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 0u);
  EXPECT_EQ(Framework::ReferencePool::GetReleaseCount<Packet>(), 2u * kRounds);
  EXPECT_LE(livePackets.load(), 2);
  Framework::ReferencePool::Clear();
  EXPECT_EQ(livePackets.load(), 0);
}

// Each thread keeps what it gives back close at hand, but records pile up on
// no thread for good: what a thread gives back in bulk reaches the others, and
// what a thread still holds when it ends goes to the next one.
TEST(FrameworkReferencePool, RecordsGivenBackOnOneThreadAreHandedOutOnAnother) {
  constexpr int kMany = 1000;
  auto acquireAndRelease = [](int count) {
    std::vector<Reflect::Ref<Packet>> held;
    for (int i = 0; i < count; ++i) held.push_back(Framework::ReferencePool::Acquire<Packet>());
    for (auto& p : held) Framework::ReferencePool::Release(std::move(p));
  };
  acquireAndRelease(kMany);
  ASSERT_EQ(livePackets.load(), kMany);

  std::thread other([&] { acquireAndRelease(kMany); });
  other.join();
  // A thread may keep a few dozen for itself; the rest must have been reused.
  EXPECT_LT(livePackets.load(), kMany + 100);
  const int live = livePackets.load();
  EXPECT_EQ(Framework::ReferencePool::GetUnusedCount<Packet>(), static_cast<std::size_t>(live));

  // The other thread has ended: everything it held is for this one now.
  acquireAndRelease(live);
  EXPECT_EQ(livePackets.load(), live);
  EXPECT_EQ(Framework::ReferencePool::GetAcquireCount<Packet>(), static_cast<std::size_t>(2 * kMany + live));
  EXPECT_EQ(Framework::ReferencePool::GetReleaseCount<Packet>(), static_cast<std::size_t>(2 * kMany + live));
  EXPECT_EQ(Framework::ReferencePool::GetUsingCount<Packet>(), 0u);
}
