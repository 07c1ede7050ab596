/*
 * Turns engine callbacks into plain data that a test can compare. The constructor registers the
 * types, builds the scene, hooks up the log and the events, and only then runs the first frame, so
 * what that frame raises is already recorded. Tests act through Run, advance with Frames or
 * RunUntil, and then look at `raised` and `log`, which keep arrival order until a test clears
 * them. An event travels from Listen through On to the Describe overload for its type.
 */
#pragma once
// A client scene for network tests: the framework's base, event and network
// components, the Lua component and the application root, on a fixed-step
// player (0.05 s a frame). It records the network events as short lines and
// the engine log. Header only: the tools suite drives the real game server
// with it too.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/network/NetworkClosedEventArgs.h"
#include "framework/network/NetworkComponent.h"
#include "framework/network/NetworkConnectedEventArgs.h"
#include "framework/network/NetworkErrorEventArgs.h"
#include "framework/network/NetworkMissHeartBeatEventArgs.h"
#include "game/GameTypes.h"
#include "game/core/ClientApp.h"
#include "game/net/NetTypes.h"
#include "game/script/LuaComponent.h"
#include "lua/ScriptError.h"
#include "support/PlayerFrames.h"

namespace NetTest {

class NetClientFixture : public testing::Test {
 protected:
  // The player is built in the initialiser list, before the body creates the scene. A derived
  // fixture can pass other options, but tests that count frames against an interval depend on the
  // 0.05 s step.
  explicit NetClientFixture(Engine::PlayerOptions options = {.fixedDt = 0.05, .unpaced = true}) : player(options) {
    Game::Runtime::RegisterTypes();
    Game::Runtime::RegisterNetTypes();
    Engine::SceneManager::CreateScene("Start");
    auto* framework = new Engine::GameObject("GameFramework");
    framework->AddComponent<Framework::BaseComponent>();
    events = framework->AddComponent<Framework::EventComponent>();
    network = framework->AddComponent<Framework::NetworkComponent>();
    lua = framework->AddComponent<Game::Runtime::LuaComponent>();
    (new Engine::GameObject("ClientApp"))->AddComponent<Game::Runtime::ClientApp>();
    // Keeps the type and the message and ignores the second string. Messages logged while the
    // components above were being added are not in `log`.
    logHandler_ = Engine::Debug::AddLogHandler([this](const std::string& message, const std::string&,
                                                      Engine::LogType type) { log.emplace_back(type, message); });
    Listen<Framework::NetworkConnectedEventArgs>();
    Listen<Framework::NetworkClosedEventArgs>();
    Listen<Framework::NetworkMissHeartBeatEventArgs>();
    Listen<Framework::NetworkErrorEventArgs>();
    player.RunFrame();
  }
  // The handler captures `this`, so it must be gone before the fixture's members are.
  ~NetClientFixture() override { Engine::Debug::RemoveLogHandler(logHandler_); }

  // Gives back the values the chunk returns, so code without a `return` has nothing to index. A
  // script error leaves as Lua::ScriptError, which ScriptErrorOf turns into text.
  std::vector<Reflect::Variant> Run(const std::string& code) { return lua->Env()->DoString(code, "test"); }
  template <class T>
  T Global(const std::string& name) {
    return lua->Env()->Global<T>(name);
  }
  // The message of the script error `code` raises, or "" when it raises none.
  std::string ScriptErrorOf(const std::string& code) {
    try {
      Run(code);
    } catch (const Lua::ScriptError& e) {
      return e.what();
    }
    return {};
  }

  // Frames, a millisecond apart in wall time, until `done` or five seconds.
  bool RunUntil(const std::function<bool()>& done) {
    // With 0.05 s of game time in each frame and at least a millisecond of wall time between
    // frames, game time can run up to fifty times faster than the clock. Intervals counted in game
    // time pass quickly here.
    return TestSupport::PlayerFrames::RunUntil(player, done, 5, std::chrono::milliseconds(1));
  }
  void Frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  bool Raised(const std::string& line) const {
    for (const std::string& r : raised)
      if (r == line) return true;
    return false;
  }
  // `part` is a substring, whereas Raised compares whole lines. An empty `part` matches any
  // message of the type, so a false result then means that nothing of that type was logged.
  bool Logged(Engine::LogType type, const std::string& part) const {
    for (const auto& [t, message] : log)
      if (t == type && message.find(part) != std::string::npos) return true;
    return false;
  }

  Engine::Player player;
  Framework::EventComponent* events = nullptr;
  Framework::NetworkComponent* network = nullptr;
  Game::Runtime::LuaComponent* lua = nullptr;
  std::vector<std::string> raised;
  std::vector<std::pair<Engine::LogType, std::string>> log;

 private:
  template <class E>
  void Listen() {
    // Subscribes a separate instance of On for each event type, under that type's own id. The cast
    // in On depends on this pairing.
    events->Subscribe(E::EventId(), Framework::EventHandler::Of(this, &NetClientFixture::On<E>));
  }
  template <class E>
  void On(Reflect::Object*, Framework::GameEventArgs& e) {
    // Only the text is stored, so nothing refers to the event arguments once the handler has
    // returned.
    raised.push_back(Describe(static_cast<E&>(e)));
  }
  static std::string Name(const Reflect::Handle<Framework::NetworkChannel>& channel) {
    // The handle tests false once its channel is destroyed, so an event delivered after that still
    // gets a line.
    return channel ? channel->Name() : "(destroyed)";
  }
  static std::string Describe(const Framework::NetworkConnectedEventArgs& e) {
    return "connected " + Name(e.NetworkChannel);
  }
  static std::string Describe(const Framework::NetworkClosedEventArgs& e) { return "closed " + Name(e.NetworkChannel); }
  // The count stands before the channel name, as in "missed 2 bad".
  static std::string Describe(const Framework::NetworkMissHeartBeatEventArgs& e) {
    return "missed " + std::to_string(e.MissCount) + " " + Name(e.NetworkChannel);
  }
  static std::string Describe(const Framework::NetworkErrorEventArgs& e) {
    return "error " + Name(e.NetworkChannel) + ": " + e.ErrorMessage;
  }

  int logHandler_ = 0;
};

}  // namespace NetTest
