/*
 * Lets a test drive a network channel against a local peer and then read back what happened as
 * plain strings. The constructor subscribes to five network events, and each one raised is turned
 * into a line in `raised`, while packet texts reach `texts` through the handler that Open
 * registers. A test calls Open, then ConnectToPeer, then steps frames with RunUntil or Frames and
 * compares the two lists. Channels opened in one test share the helper and `texts`.
 */
#pragma once
// A fixed-step player with the event and network components, a channel with
// the test helper, and the events it raises written as short lines.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "TestChannelHelper.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkComponent.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkCustomErrorEventArgs.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "support/PlayerFrames.h"
#include "support/TestPeer.h"

namespace NetworkTest {

using TestSupport::TestPeer;

class NetworkFixture : public testing::Test {
 protected:
  // Types are registered before the components are added, and the subscriptions come last because
  // Listen goes through `events`.
  NetworkFixture() {
    RegisterTestTypes();
    root = new Engine::GameObject("Framework");
    events = root->AddComponent<Framework::EventComponent>();
    network = root->AddComponent<Framework::NetworkComponent>();
    Listen<Framework::NetworkConnectedEventArgs>();
    Listen<Framework::NetworkClosedEventArgs>();
    Listen<Framework::NetworkMissHeartBeatEventArgs>();
    Listen<Framework::NetworkErrorEventArgs>();
    Listen<Framework::NetworkCustomErrorEventArgs>();
  }

  // A channel named "main" with a test helper and a handler collecting texts.
  Framework::NetworkChannel* Open(const char* name = "main") {
    Framework::NetworkChannel* channel = network->CreateNetworkChannel(name, helper);
    auto handler = std::make_unique<TestPacketHandler>(texts);
    // The raw pointer has to be taken before the move empties `handler`. A second Open points
    // `handlerOf` at the newer handler.
    handlerOf = handler.get();
    channel->RegisterHandler(std::move(handler));
    return channel;
  }

  // Connects `channel` to the peer and runs frames until the connected event.
  void ConnectToPeer(Framework::NetworkChannel* channel) {
    // Connect comes first so that Accept has a connection to take. A failed ASSERT leaves only
    // this method, so the calling test still runs on.
    channel->Connect("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.Accept());
    // The wait ends on the channel's own state, not on an entry in `raised`.
    ASSERT_TRUE(RunUntil([&] { return channel->Connected(); }));
  }

  // Frames, a millisecond apart in wall time, until `done` or five seconds.
  bool RunUntil(const std::function<bool()>& done) {
    return TestSupport::PlayerFrames::RunUntil(player, done, 5, std::chrono::milliseconds(1));
  }
  void Frames(int n) { TestSupport::PlayerFrames::Run(player, n); }

  // Declared first, so it exists before the constructor body builds the object and its components.
  Engine::Player player{{.fixedDt = 0.05, .unpaced = true}};
  Engine::GameObject* root = nullptr;
  Framework::EventComponent* events = nullptr;
  Framework::NetworkComponent* network = nullptr;
  Reflect::Ref<TestChannelHelper> helper = Reflect::MakeRef<TestChannelHelper>();
  TestPacketHandler* handlerOf = nullptr;
  TestPeer peer;
  std::vector<std::string> texts;
  std::vector<std::string> raised;

 private:
  template <class E>
  void Listen() {
    // Subscribing under E's own id is what makes the static_cast to E in On valid.
    events->Subscribe(E::EventId(), Framework::EventHandler::Of(this, &NetworkFixture::On<E>));
  }
  template <class E>
  void On(Reflect::Object*, Framework::GameEventArgs& e) {
    // The cast picks the Describe overload at compile time, so a further event type needs both an
    // overload and a Listen call.
    raised.push_back(Describe(static_cast<E&>(e)));
  }
  static std::string Describe(const Framework::NetworkConnectedEventArgs&) { return "connected"; }
  static std::string Describe(const Framework::NetworkClosedEventArgs&) { return "closed"; }
  static std::string Describe(const Framework::NetworkMissHeartBeatEventArgs& e) {
    return "missed " + std::to_string(e.MissCount);
  }
  static std::string Describe(const Framework::NetworkErrorEventArgs& e) {
    // Indexed by the enum's number, so the names must keep the order of NetworkErrorCode. Value 1
    // with message "x" gives "error ConnectError: x"; a value above 6 would read past the table.
    static const char* const kCodes[] = {"Unknown",
                                         "ConnectError",
                                         "SendError",
                                         "ReceiveError",
                                         "SerializeError",
                                         "DeserializePacketHeaderError",
                                         "DeserializePacketError"};
    return std::string("error ") + kCodes[static_cast<int>(e.ErrorCode)] + ": " + e.ErrorMessage;
  }
  static std::string Describe(const Framework::NetworkCustomErrorEventArgs&) { return "custom error"; }
};

}  // namespace NetworkTest
