/*
 * Checks that web requests carrying a relay object as user data report their start, success or
 * failure to the callbacks set on it, from Lua and from C++. The fixture joins a local HTTP
 * server, a frame-driven player, the event and web request components and a Lua environment. A
 * request goes through the web component to the server, and its outcome comes back as an event
 * that ends in a relay callback. The Lua callbacks append text to a shared table that the tests
 * read back. Results arrive only as frames run, so each test waits before it looks.
 */
#include "game/entity/WebRequestEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "support/LocalHttpServer.h"
#include "support/PlayerFrames.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"
#include "game/GameTypes.h"
#include "game/entity/EntityTypes.h"
#include "game/entity/WebRequestEventRegister.h"
#include "lua/LuaEnv.h"

namespace {

using TestSupport::HttpReply;
using TestSupport::HttpRequest;
using testing::ElementsAre;
using testing::HasSubstr;

class WebRequestEventTest : public testing::Test {
 protected:
  WebRequestEventTest() {
    Game::Runtime::RegisterTypes();
    Game::Runtime::RegisterEntityTypes();
    auto* framework = new Engine::GameObject("GameFramework");
    events = framework->AddComponent<Framework::EventComponent>();
    web = framework->AddComponent<Framework::WebRequestComponent>();
    (new Engine::GameObject("Relay"))->AddComponent<Game::Runtime::WebRequestEventRegister>();
    player.RunFrame();  // the relay subscribes on its first frame
    lua = std::make_unique<Lua::LuaEnv>();
    lua->SetGlobal("web", Reflect::Variant::FromObject(web));
    lua->SetGlobal("server", server.Url(""));
    // record appends at the end, so the table keeps the order in which the callbacks ran and the
    // tests can compare it exactly.
    lua->DoString("calls = {}\nfunction record(text) calls[#calls + 1] = text end");
  }

  // Copies the Lua table out entry by entry; Lua arrays start at 1, so the loop runs from 1 up to
  // and including the length.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    Reflect::Variant n = lua->DoString("return #calls")[0];
    for (std::int64_t i = 1; i <= n.AsInt(); ++i)
      calls.push_back(lua->DoString("return calls[" + std::to_string(i) + "]")[0].AsString());
    return calls;
  }
  // Frames until every request has come back.
  void AwaitAll() {
    // Both counts are needed: a queued request is not yet working, so looking at one count alone
    // could end the wait too early.
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return web->WaitingCount() + web->WorkingCount() == 0; }));
    // One more frame lets events raised as the last request finished reach their handlers.
    player.RunFrame();
  }

  // Every path but /fail echoes the method, a space and the body, so a GET without a body answers
  // "GET " with its trailing space.
  TestSupport::LocalHttpServer server{[](const HttpRequest& r) -> HttpReply {
    if (r.path == "/fail") return {.status = 500, .body = "oops"};
    return {.body = r.method + " " + r.body};
  }};
  // Members are destroyed in reverse order: the Lua environment goes first, then the player, and
  // the server last, so it outlives whatever may still be talking to it.
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::EventComponent* events = nullptr;
  Framework::WebRequestComponent* web = nullptr;
  // Made once the types are registered, which the VM exposes when it starts.
  std::unique_ptr<Lua::LuaEnv> lua;
};

TEST_F(WebRequestEventTest, OnlyOnFailureSetGetsNothingOnSuccessAndItsFailureOnFailure) {
  lua->DoString(R"(
    local relay = Game.Runtime.WebRequestEvent()
    relay.OnFailure = function(id, message) record('failure ' .. id .. ' ' .. message) end
    okId = web:AddWebRequest(server .. '/ok', nil, relay)
    failId = web:AddWebRequest(server .. '/fail', nil, relay)
  )");
  int successes = 0;
  struct Counter {
    int* n;
    void OnSuccess(Reflect::Object*, Framework::GameEventArgs&) { ++*n; }
  } counter{&successes};
  // This separate subscriber proves the success event was really raised; without it, a silent
  // relay could just mean that the request never succeeded.
  events->Subscribe(Framework::WebRequestSuccessEventArgs::EventId(),
                    Framework::EventHandler::Of(&counter, &Counter::OnSuccess));
  AwaitAll();

  EXPECT_EQ(successes, 1) << "the success did happen";
  const std::string failId = std::to_string(lua->DoString("return failId")[0].AsInt());
  EXPECT_THAT(Calls(), ElementsAre(testing::AllOf(testing::StartsWith("failure " + failId + " "),
                                                  HasSubstr("HTTP status 500"))));
  // The handler points at a local object, so it has to be removed before that object goes out of
  // scope.
  events->Unsubscribe(Framework::WebRequestSuccessEventArgs::EventId(),
                      Framework::EventHandler::Of(&counter, &Counter::OnSuccess));
}

TEST_F(WebRequestEventTest, ScriptsGetStartAndSuccessForEveryKindOfBody) {
  lua->DoString(R"(
    function relayFor(name)
      local relay = Game.Runtime.WebRequestEvent()
      relay.OnStart = function(id) record(name .. ' start ' .. id) end
      relay.OnSuccess = function(id, bytes) record(name .. ' success ' .. id .. ' ' .. bytes) end
      relay.OnFailure = function(id, message) record(name .. ' failure ' .. message) end
      return relay
    end
    getId = web:AddWebRequest(server .. '/get', nil, relayFor('get'))
  )");
  // Waiting after each request keeps its start and success next to each other; sent together, the
  // three could finish in any order.
  AwaitAll();
  // A table becomes a form body: name = 'a b' arrives as name=a%20b in a POST, while the nil above
  // gave a GET.
  lua->DoString("formId = web:AddWebRequest(server .. '/form', { name = 'a b' }, relayFor('form'))");
  AwaitAll();
  // The doubled backslash leaves the zero escape for Lua to read, so the body is 3 + 1 + 5 = 9
  // bytes with a zero in the middle.
  lua->DoString("bytesId = web:AddWebRequest(server .. '/bytes', 'raw\\0bytes', relayFor('bytes'))");
  AwaitAll();

  auto id = [&](const char* name) { return std::to_string(lua->DoString(std::string("return ") + name)[0].AsInt()); };
  // The length 9 is passed because a string built from a plain literal would stop at the zero
  // byte.
  EXPECT_THAT(Calls(), ElementsAre("get start " + id("getId"), "get success " + id("getId") + " GET ",
                                   "form start " + id("formId"), "form success " + id("formId") + " POST name=a%20b",
                                   "bytes start " + id("bytesId"),
                                   "bytes success " + id("bytesId") + " POST " + std::string("raw\0bytes", 9)));
  // The callbacks read back as functions.
  EXPECT_EQ(lua->DoString("return type(relayFor('x').OnSuccess)")[0].AsString(), "function");
}

TEST_F(WebRequestEventTest, OtherUserDataIsLeftAloneAndCxxCallersPassARef) {
  std::vector<std::string> got;
  auto relay = Reflect::MakeRef<Game::Runtime::WebRequestEvent>();
  relay->OnSuccess = [&](int, const Reflect::Bytes& bytes) { got.push_back(std::string(bytes.begin(), bytes.end())); };
  // User data that is not a relay must pass through unnoticed; only the second request may add to
  // got, so one entry is expected from two requests.
  web->AddWebRequest(server.Url("/plain"), std::any(42));
  web->AddWebRequest(server.Url("/relayed"), std::any(relay));
  AwaitAll();
  EXPECT_THAT(got, ElementsAre("GET "));
}

}  // namespace
