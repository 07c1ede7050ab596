/*
 * Writes and reads the test frames and keeps a record of the decoding that tests can wait on.
 * Serialize builds its bytes with Frame, and the two decoders undo it: the header step yields the
 * length, the body step the text, which TestPacketHandler then stores. `mutex_` guards the
 * recorded sizes and the body count, and `decoded_` wakes WaitDecoded when a body is counted.
 * Initialize must run before SendHeartBeat, which uses the channel it stores.
 */
#include "TestChannelHelper.h"

#include <chrono>
#include <stdexcept>

#include "framework/FrameworkTypes.h"
#include "framework/reference/ReferencePool.h"
#include "reflect/Registry.h"

namespace NetworkTest {

void TestChannelHelper::Initialize(Framework::NetworkChannel* c) { channel = c; }

bool TestChannelHelper::SendHeartBeat() {
  ++heartBeats;
  auto beat = Reflect::MakeRef<TestPacket>();
  beat->text = "beat";
  channel->Send(std::move(beat));
  return true;
}

// Appends, so bytes already in `destination` are kept. A packet of another type gives false and
// leaves it untouched.
bool TestChannelHelper::Serialize(Framework::Packet& packet, Reflect::Bytes& destination) {
  auto* test = dynamic_cast<TestPacket*>(&packet);
  if (test == nullptr) return false;
  std::vector<std::uint8_t> frame = Frame(test->text);
  destination.insert(destination.end(), frame.begin(), frame.end());
  return true;
}

Reflect::Ref<Framework::PacketHeader> TestChannelHelper::DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                                                 std::any& customErrorData) {
  {
    std::lock_guard lock(mutex_);
    // Recorded before any throw, so a refused header is in the list as well.
    sizes_.push_back(source.size());
  }
  if (source[0] == 0x7F) throw std::runtime_error("header refused");
  if (source[0] == 0x7E) customErrorData = std::string("custom");
  // A first byte of 0x7E is read as 0, so 7E 00 00 03 gives 3. Widening to 32 bits before the
  // shift keeps a high first byte out of the sign bit of an int; FF FF FF FF becomes -1 only in
  // the cast below.
  std::uint32_t length = (std::uint32_t{source[0] == 0x7E ? std::uint8_t{0} : source[0]} << 24) |
                         (std::uint32_t{source[1]} << 16) | (std::uint32_t{source[2]} << 8) | source[3];
  Reflect::Ref<TestPacketHeader> header = Framework::ReferencePool::Acquire<TestPacketHeader>();
  header->length = static_cast<int>(length);
  return header;
}

Reflect::Ref<Framework::Packet> TestChannelHelper::DeserializePacket(const Framework::PacketHeader&,
                                                                     std::span<const std::uint8_t> source, std::any&) {
  std::string text(source.begin(), source.end());
  {
    std::lock_guard lock(mutex_);
    sizes_.push_back(source.size());
    // Counted before the "throw" check, so a refused body also satisfies WaitDecoded.
    ++bodies_;
  }
  decoded_.notify_all();
  if (text == "throw") throw std::runtime_error("body refused");
  Reflect::Ref<TestPacket> packet = Framework::ReferencePool::Acquire<TestPacket>();
  packet->text = std::move(text);
  return packet;
}

// Returns a copy made under the lock, so the caller can compare it while decoding goes on.
std::vector<std::size_t> TestChannelHelper::HandedSizes() {
  std::lock_guard lock(mutex_);
  return sizes_;
}

// `count` is a total since the helper was made, so the call returns at once if it is already
// reached, and false on timeout. True means the bodies were handed over, not that a handler has
// seen the packets.
bool TestChannelHelper::WaitDecoded(std::size_t count) {
  std::unique_lock lock(mutex_);
  return decoded_.wait_for(lock, std::chrono::seconds(5), [&] { return bodies_ >= count; });
}

void TestPacketHandler::Handle(Reflect::Object*, Framework::Packet& packet) {
  const std::string& text = static_cast<TestPacket&>(packet).text;
  texts_->push_back(text);
  // Runs after the text is stored, so the callback already finds it in the list. Calling an empty
  // std::function would throw.
  if (onText) onText(text);
}

// Flags are OR-ed into the top length byte, which is 0 for texts under 16 MiB: "one" with 0x7E
// starts 7E 00 00 03.
std::vector<std::uint8_t> Frame(const std::string& text, std::uint8_t flags) {
  auto n = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> frame;
  frame.reserve(4 + text.size());
  for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<std::uint8_t>(n >> shift));
  frame[0] |= flags;
  frame.insert(frame.end(), text.begin(), text.end());
  return frame;
}

// Both fixtures call this for each test, so it has to bear being repeated within one process.
void RegisterTestTypes() {
  Framework::RegisterTypes();
  Reflect::Registry::Register<TestPacket>("NetworkTest", "TestPacket");
  Reflect::Registry::Register<TestPacketHeader>("NetworkTest", "TestPacketHeader");
  Reflect::Registry::Register<TestChannelHelper>("NetworkTest", "TestChannelHelper");
  Reflect::Registry::Register<TestPacketHandler>("NetworkTest", "TestPacketHandler");
}

}  // namespace NetworkTest
