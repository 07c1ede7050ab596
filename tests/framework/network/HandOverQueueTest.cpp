#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestChannelHelper.h"
#include "framework/network/HandOverQueue.h"

using Framework::ChannelNotice;
using Framework::HandOverQueue;

namespace {

std::vector<ChannelNotice> packets(std::size_t count, std::size_t wireBytes) {
  std::vector<ChannelNotice> batch;
  for (std::size_t i = 0; i < count; ++i)
    batch.push_back(ChannelNotice::OfPacket(Reflect::MakeRef<NetworkTest::TestPacket>(), wireBytes));
  return batch;
}

}  // namespace

// The network thread learns from its push that it must stop reading, and the
// main thread from its take that it must tell it to go on.
TEST(HandOverQueue, FullOnEitherLimitUntilTakenAndOnlyThenSaysTheReaderWaited) {
  NetworkTest::RegisterTestTypes();
  struct Case {
    const char* name;
    std::size_t wireBytes;
    std::size_t packetsWhenFull;
  };
  const std::size_t large = 1 << 20;
  for (Case c : {Case{"20-byte frames", 20, HandOverQueue::kMaxPackets},
                 Case{"1 MiB frames", large, HandOverQueue::kMaxBytes / large}}) {
    SCOPED_TRACE(c.name);
    HandOverQueue queue;
    std::size_t pushed = 0;
    std::vector<ChannelNotice> one;
    bool room = true;
    while (room && pushed < HandOverQueue::kMaxPackets + 1) {
      one = packets(1, c.wireBytes);
      room = queue.PushAll(one);
      ++pushed;
      if (c.wireBytes == 20) {
        EXPECT_EQ(queue.Room(), HandOverQueue::kMaxPackets - pushed);
      }
    }
    EXPECT_FALSE(room);
    EXPECT_EQ(pushed, c.packetsWhenFull);

    std::vector<ChannelNotice> taken;
    EXPECT_TRUE(queue.TakeAll(taken));
    EXPECT_EQ(taken.size(), pushed);
    EXPECT_EQ(queue.Room(), HandOverQueue::kMaxPackets);
    one = packets(1, c.wireBytes);
    EXPECT_TRUE(queue.PushAll(one));
    EXPECT_FALSE(queue.TakeAll(taken));
    EXPECT_EQ(taken.size(), pushed + 1);  // appended, in order
  }

  // Decoded packets that found no room keep the reader waiting too.
  HandOverQueue queue;
  std::vector<ChannelNotice> none;
  EXPECT_FALSE(queue.PushAll(none, true));
  std::vector<ChannelNotice> taken;
  EXPECT_TRUE(queue.TakeAll(taken));
  EXPECT_TRUE(taken.empty());
}
