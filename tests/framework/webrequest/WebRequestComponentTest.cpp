/*
 * Sends web requests to local servers and checks the start, success and failure events that come
 * back. The fixture subscribes to all three and appends a copy of each event to one list, in order
 * of arrival. A test adds a request, keeps the serial id it gets, and runs player frames until the
 * list holds an outcome for that id. The limits under test, such as timeouts, deadline and reply
 * size, are set before the requests they apply to are added.
 */
#include "framework/webrequest/WebRequestComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/PlayerFrames.h"
#include "UnansweredPort.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/event/EventComponent.h"
#include "framework/FrameworkTypes.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestStartEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"

namespace {

using Framework::GameEventArgs;
using TestSupport::HttpReply;
using TestSupport::HttpRequest;
using TestSupport::LocalHttpServer;
using testing::HasSubstr;

// One event, copied out of its arguments so that checks made after the handler has returned do not
// depend on them.
struct Seen {
  std::string kind;
  int serialId;
  std::string data;  // reply bytes or error message
  std::any userData;
};

// GoogleTest builds a new fixture for each test, so limits set on `web` and events collected in
// one test do not reach the next.
class WebRequestTest : public testing::Test {
 protected:
  WebRequestTest() {
    Framework::RegisterTypes();
    auto* root = new Engine::GameObject("Framework");
    auto* events = root->AddComponent<Framework::EventComponent>();
    web = root->AddComponent<Framework::WebRequestComponent>();
    // Subscribed before a test can add a request, so no start event is missed.
    events->Subscribe(Framework::WebRequestStartEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &WebRequestTest::OnStart));
    events->Subscribe(Framework::WebRequestSuccessEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &WebRequestTest::OnSuccess));
    events->Subscribe(Framework::WebRequestFailureEventArgs::EventId(),
                      Framework::EventHandler::Of(this, &WebRequestTest::OnFailure));
  }

  void OnStart(Reflect::Object*, GameEventArgs& e) {
    auto& args = static_cast<Framework::WebRequestStartEventArgs&>(e);
    seen.push_back({"start", args.SerialId, "", args.UserData});
  }
  void OnSuccess(Reflect::Object*, GameEventArgs& e) {
    auto& args = static_cast<Framework::WebRequestSuccessEventArgs&>(e);
    const Reflect::Bytes& bytes = args.GetWebResponseBytes();
    // Built from iterators, so zero bytes in a reply are kept.
    seen.push_back({"success", args.SerialId, std::string(bytes.begin(), bytes.end()), args.UserData});
  }
  void OnFailure(Reflect::Object*, GameEventArgs& e) {
    auto& args = static_cast<Framework::WebRequestFailureEventArgs&>(e);
    seen.push_back({"failure", args.SerialId, args.ErrorMessage, args.UserData});
  }

  // The success or failure of `id`, once it came.
  const Seen* Outcome(int id) const {
    // Start events are passed over, so a request that has only begun still counts as having no
    // outcome.
    for (const Seen& s : seen)
      if (s.serialId == id && s.kind != "start") return &s;
    return nullptr;
  }
  // Runs frames until the request has ended. The reference points into `seen`, which may move its
  // elements when another event arrives, so finish with one outcome before running more frames or
  // awaiting the next.
  const Seen& Await(int id) {
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return Outcome(id) != nullptr; }))
        << "no outcome for request " << id;
    // Static, so the returned reference stays valid; its kind matches neither "success" nor
    // "failure", which makes the caller's check fail as well.
    static const Seen none{"none", 0, "", {}};
    const Seen* outcome = Outcome(id);
    return outcome ? *outcome : none;
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::WebRequestComponent* web = nullptr;
  std::vector<Seen> seen;
};

// What the server got, as text: "METHOD PATH CONTENT-TYPE|BODY".
HttpReply echo(const HttpRequest& r) {
  // A dash stands for a missing content type, so a plain GET of /v?a=1 gives "GET /v?a=1 -|".
  auto type = r.headers.find("content-type");
  return {.body = r.method + " " + r.path + " " + (type == r.headers.end() ? "-" : type->second) + "|" + r.body};
}

TEST_F(WebRequestTest, RepliesComeAsEventsInLaterFramesWithTheirUserData) {
  LocalHttpServer server(echo);
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  const std::string binary("\x00\xff\r\n", 4);
  struct Case {
    const char* name;
    std::function<int(int userData)> add;
    std::string expected;
  } cases[] = {
      {"get", [&](int u) { return web->AddWebRequest(server.Url("/v?a=1"), u); }, "GET /v?a=1 -|"},
      {"form",
       [&](int u) {
         // The fields are expected in the order listed here, with a space as %20, the separators &
         // and = escaped inside values, true as a word, and an empty value still sent with its
         // name.
         return web->AddWebRequest(
             server.Url("/vmgmt/api/version"),
             Reflect::VariantMap{
                 {"version", "8de72986"}, {"mac", "a b&c=d"}, {"n", 3}, {"f", 1.5}, {"ok", true}, {"empty", ""}},
             u);
       },
       "POST /vmgmt/api/version application/x-www-form-urlencoded|version=8de72986&mac=a%20b%26c%3Dd&n=3&f=1.5&ok=true&"
       "empty="},
      {"bytes",
       [&](int u) { return web->AddWebRequest(server.Url("/b"), Reflect::Bytes(binary.begin(), binary.end()), u); },
       "POST /b application/octet-stream|" + binary},
  };
  int userData = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    // Each case gets its own number, 41 to 43, so user data left from another request would show.
    int id = c.add(++userData);
    EXPECT_TRUE(seen.empty()) << "an event came inside AddWebRequest";
    const Seen& outcome = Await(id);
    ASSERT_EQ(outcome.kind, "success") << outcome.data;
    EXPECT_EQ(outcome.data, c.expected);
    EXPECT_EQ(std::any_cast<int>(outcome.userData), userData);
    // The first entry with this id must be the start event, which proves the order as well as the
    // presence.
    auto start = std::find_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.serialId == id; });
    ASSERT_NE(start, seen.end());
    EXPECT_EQ(start->kind, "start") << "the start event comes first";
    EXPECT_EQ(std::any_cast<int>(start->userData), userData);
  }
}

TEST_F(WebRequestTest, FailuresNameWhatWentWrong) {
  LocalHttpServer server([](const HttpRequest& r) -> HttpReply {
    if (r.path == "/missing") return {.status = 404, .body = "not here"};
    if (r.path == "/broken") return {.status = 500, .body = "oops"};
    if (r.path == "/empty") return {.status = 204};
    return {.body = "fine"};
  });
  int closedPort = 0;
  {
    // Lends its port number only: the server is destroyed at the end of this block, so the request
    // to that port finds no server of this test behind it.
    LocalHttpServer gone([](const HttpRequest&) { return HttpReply{}; });
    closedPort = gone.Port();
  }
  struct Case {
    std::string url;
    const char* kind;
    const char* text;  // in the reply or the error message
  } cases[] = {
      {server.Url("/missing"), "failure", "HTTP status 404"},
      {server.Url("/broken"), "failure", "HTTP status 500"},
      {server.Url("/empty"), "success", ""},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "failure", "127.0.0.1"},
      // Addresses come from servers and scripts: local files stay out of reach.
      {"file:///etc/hostname", "failure", "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Seen& outcome = Await(web->AddWebRequest(c.url));
    EXPECT_EQ(outcome.kind, c.kind) << outcome.data;
    // Error messages are matched in part, reply bodies in full. The 204 case needs the full match,
    // since an empty text is part of any string.
    if (outcome.kind == std::string("failure"))
      EXPECT_THAT(outcome.data, HasSubstr(c.text));
    else
      EXPECT_EQ(outcome.data, c.text);
  }
}

TEST_F(WebRequestTest, ConnectTimeoutEndsAnUnansweredConnection) {
  FrameworkTest::UnansweredPort port;
  // Only the connect limit is set here, as this connection never gets far enough to carry data.
  web->SetConnectTimeout(0.3f);
  const Seen& outcome = Await(web->AddWebRequest("http://127.0.0.1:" + std::to_string(port.Port()) + "/"));
  EXPECT_EQ(outcome.kind, "failure");
  // curl names a connect timeout either way, depending on when the timer fires.
  EXPECT_THAT(outcome.data, testing::AnyOf(HasSubstr("Timeout was reached"), HasSubstr("Connection timeout after")));
}

// The limit is on silence, not on total time. The slow reply takes about 1 s, ten chunks of 10
// bytes 100 ms apart, which is well over 0.4 s, yet no single gap comes near the limit.
TEST_F(WebRequestTest, StallTimeoutEndsAQuietReplyButNotASlowOne) {
  const std::string body(100, 'x');
  LocalHttpServer server([&](const HttpRequest& r) -> HttpReply {
    if (r.path == "/quiet") return {.body = body, .stallAfter = 10};
    return {.body = body, .chunk = 10, .pause = std::chrono::milliseconds(100)};
  });
  web->SetTimeout(0.4f);
  int quiet = web->AddWebRequest(server.Url("/quiet"));
  // Added before the first wait, so both requests are under way in the same frames; events of the
  // slow one that arrive early are found in `seen` later.
  int slow = web->AddWebRequest(server.Url("/slow"));

  const Seen& stalled = Await(quiet);
  EXPECT_EQ(stalled.kind, "failure");
  EXPECT_THAT(stalled.data, HasSubstr("no data for 0.4 s"));
  const Seen& steady = Await(slow);
  EXPECT_EQ(steady.kind, "success") << steady.data;
  EXPECT_EQ(steady.data, body);
}

// The limit is inclusive: a reply of exactly 262144 bytes succeeds, while one of 64 MiB must be
// cut off during the transfer.
TEST_F(WebRequestTest, ReplyLargerThanTheLimitIsAbortedNotBuffered) {
  constexpr int kLimit = 256 * 1024;
  const std::string huge(64 * 1024 * 1024, 'h');
  const std::string exact(kLimit, 'e');
  LocalHttpServer server([&](const HttpRequest& r) -> HttpReply {
    if (r.path == "/exact") return {.body = exact};
    return {.body = huge, .chunk = 64 * 1024};
  });
  web->SetMaxReplySize(kLimit);

  const Seen& fits = Await(web->AddWebRequest(server.Url("/exact")));
  EXPECT_EQ(fits.kind, "success") << fits.data;
  EXPECT_EQ(fits.data.size(), exact.size());

  const Seen& outcome = Await(web->AddWebRequest(server.Url("/huge")));
  EXPECT_EQ(outcome.kind, "failure");
  EXPECT_THAT(outcome.data, HasSubstr("is larger than the limit of 262144 bytes"));
  EXPECT_THAT(outcome.data, HasSubstr("/huge"));
  // The client closed the connection: the server could hand over no more than
  // the socket buffers hold beyond the limit.
  EXPECT_LT(server.BodyBytesSent(), exact.size() + huge.size() / 4);
}

TEST_F(WebRequestTest, DeadlineEndsATrickleTheStallTimeoutAllows) {
  LocalHttpServer server([](const HttpRequest&) -> HttpReply {
    // One byte every 300 ms would take about 30 s for the whole body. No gap reaches the 3 s stall
    // timeout, so only the 1 s deadline can end it, after a handful of bytes.
    return {.body = std::string(100, 't'), .chunk = 1, .pause = std::chrono::milliseconds(300)};
  });
  web->SetTimeout(3);
  web->SetDeadline(1);
  const Seen& outcome = Await(web->AddWebRequest(server.Url("/trickle")));
  EXPECT_EQ(outcome.kind, "failure");
  EXPECT_THAT(outcome.data, HasSubstr("not finished within the deadline of 1 s"));
  EXPECT_THAT(outcome.data, HasSubstr("/trickle"));
  EXPECT_LT(server.BodyBytesSent(), 100u);
}

// Neither the fixture nor this test sets an agent count, so the four expected here is what the
// component starts with.
TEST_F(WebRequestTest, AgentCountRequestsRunAtOnceAndTheRestWait) {
  // The first four requests are answered only once all four are at the server together.
  std::mutex mutex;
  // Declared before the server and so destroyed after it, because the handler uses them by
  // reference.
  std::condition_variable together;
  int arrived = 0;
  LocalHttpServer server([&](const HttpRequest&) -> HttpReply {
    std::unique_lock lock(mutex);
    // The fifth request is answered at once; waiting is only for the first four.
    if (++arrived > 4) return {.body = "after"};
    together.notify_all();
    // Waiting releases the lock, which lets the other handlers count themselves in. With fewer
    // than four requests at a time the wait runs out after 3 s and the reply is "alone".
    bool all = together.wait_for(lock, std::chrono::seconds(3), [&] { return arrived >= 4; });
    return {.body = all ? "together" : "alone"};
  });
  std::vector<int> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(web->AddWebRequest(server.Url("/")));
  int mostAtOnce = 0;
  TestSupport::PlayerFrames::RunUntil(player, [&] {
    // Sampled whenever the condition is checked. The replies alone would not reveal a fifth
    // request running beside the four; this maximum does.
    mostAtOnce = std::max(mostAtOnce, web->WorkingCount());
    return std::all_of(ids.begin(), ids.end(), [&](int id) { return Outcome(id) != nullptr; });
  });
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Await(ids[i]).data, "together");
  // Also shows that waiting requests start in the order they were added, as the last one added is
  // the last to arrive.
  EXPECT_EQ(Await(ids[4]).data, "after");
  EXPECT_EQ(mostAtOnce, 4);
}

TEST_F(WebRequestTest, RemovedRequestFiresNoEvents) {
  LocalHttpServer server(echo);
  int removed = web->AddWebRequest(server.Url("/removed"));
  int kept = web->AddWebRequest(server.Url("/kept"));
  // Removed before any frame has run. The second call returns false because the id is no longer
  // known.
  EXPECT_TRUE(web->RemoveWebRequest(removed));
  EXPECT_FALSE(web->RemoveWebRequest(removed));
  // Waiting for the other request runs the frames in which events of the removed one would have
  // come; not even a start event may appear.
  EXPECT_EQ(Await(kept).kind, "success");
  EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.serialId == removed; }));
}

}  // namespace
