#pragma once
// A channel helper with the plainest frame: a 4-byte big-endian body length,
// then the body as text (TestPacket, id 7). A header whose first byte is 0x7E
// also hands "custom" as custom error data; 0x7F makes the header decoding
// throw, and a body "throw" the body decoding. It records, under a lock, the
// sizes the network thread handed to it.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "framework/network/INetworkChannelHelper.h"
#include "framework/network/IPacketHandler.h"
#include "framework/network/NetworkChannel.h"
#include "framework/network/Packet.h"
#include "framework/network/PacketHeader.h"

namespace NetworkTest {

class TestPacket : public Framework::Packet {
  REFLECT_CLASS(TestPacket, Framework::Packet)

 public:
  static constexpr int kId = 7;
  int Id() const override { return kId; }
  void Clear() override { text.clear(); }
  static void Bind(Reflect::ClassBuilder<TestPacket>&) {}

  std::string text;
};

class TestPacketHeader : public Framework::PacketHeader {
  REFLECT_CLASS(TestPacketHeader, Framework::PacketHeader)

 public:
  int PacketLength() const override { return length; }
  void Clear() override { length = 0; }
  static void Bind(Reflect::ClassBuilder<TestPacketHeader>&) {}

  int length = 0;
};

class TestChannelHelper : public Framework::INetworkChannelHelper {
  REFLECT_CLASS(TestChannelHelper, Framework::INetworkChannelHelper)

 public:
  static void Bind(Reflect::ClassBuilder<TestChannelHelper>&) {}

  int PacketHeaderLength() const override { return 4; }
  void Initialize(Framework::NetworkChannel* channel) override;
  void Shutdown() override { ++shutdowns; }
  bool SendHeartBeat() override;
  bool Serialize(Framework::Packet& packet, Reflect::Bytes& destination) override;
  Reflect::Ref<Framework::PacketHeader> DeserializePacketHeader(std::span<const std::uint8_t> source,
                                                                std::any& customErrorData) override;
  Reflect::Ref<Framework::Packet> DeserializePacket(const Framework::PacketHeader& header,
                                                    std::span<const std::uint8_t> source,
                                                    std::any& customErrorData) override;

  // Sizes handed to the decoders, headers and bodies in turn.
  std::vector<std::size_t> HandedSizes();
  // Waits (a few seconds at most) until `count` bodies have been decoded.
  bool WaitDecoded(std::size_t count);

  Framework::NetworkChannel* channel = nullptr;
  int shutdowns = 0;
  int heartBeats = 0;

 private:
  std::mutex mutex_;
  std::condition_variable decoded_;
  std::vector<std::size_t> sizes_;
  std::size_t bodies_ = 0;
};

// Collects the texts of the TestPackets it receives; `onText` runs after each.
class TestPacketHandler : public Framework::IPacketHandler {
  REFLECT_CLASS(TestPacketHandler, Framework::IPacketHandler)

 public:
  explicit TestPacketHandler(std::vector<std::string>& texts) : texts_(&texts) {}
  int Id() const override { return TestPacket::kId; }
  void Handle(Reflect::Object* sender, Framework::Packet& packet) override;
  static void Bind(Reflect::ClassBuilder<TestPacketHandler>&) {}

  std::function<void(const std::string&)> onText;

 private:
  std::vector<std::string>* texts_;
};

// One frame of the test format.
std::vector<std::uint8_t> Frame(const std::string& text, std::uint8_t flags = 0);
void RegisterTestTypes();

}  // namespace NetworkTest
