/*
 * Runs real downloads from a local HTTP server into a temporary folder and checks both the
 * callbacks fired and the bytes left on disk. Most tests go through one fixture helper that queues
 * a download, runs player frames until success or failure is reported, and returns what the
 * callbacks recorded. The server's handler decides the reply, so a test sets up the wanted failure
 * there. The cases cover continuing a partial file, replies that do not fit the range asked for, a
 * stall followed by a resume, a size limit and the measured speed.
 */
#include "framework/webrequest/DownloadComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/PlayerFrames.h"
#include "engine/core/GameObject.h"
#include "engine/player/Player.h"
#include "framework/FrameworkTypes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::HttpReply;
using TestSupport::HttpRequest;
using TestSupport::LocalHttpServer;
using testing::HasSubstr;

// Joins the multiples of 7919 with commas, "0,7919,15838," and so on, and cuts the text to exactly
// `size` characters. Unlike one repeated character, it makes bytes written at a wrong offset show
// up in a comparison.
std::string content(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; text.size() < size; ++i) text += std::to_string(i * 7919) + ",";
  text.resize(size);
  return text;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for output truncates, so the text replaces whatever the path held. The temporary stream
// closes at the end of the statement, which puts the bytes on disk before a download looks at
// them.
void writeText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The offset of "Range: bytes=N-", or -1.
long rangeStart(const HttpRequest& r) {
  auto range = r.headers.find("range");
  // Skips the six characters of "bytes="; stol then stops at the dash, so "bytes=30000-" gives
  // 30000.
  return range == r.headers.end() ? -1 : std::stol(range->second.substr(6));
}

// A file served the way a resource server serves it: ranges as asked.
HttpReply serveRange(const HttpRequest& r, const std::string& file) {
  long from = rangeStart(r);
  if (from < 0) return {.body = file};
  // The last position in Content-Range is inclusive: 200000 bytes asked from 30000 give "bytes
  // 30000-199999/200000". An offset beyond the end of the file makes substr throw.
  return {.status = 206,
          .body = file.substr(static_cast<std::size_t>(from)),
          .headers = {{"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(file.size() - 1) + "/" +
                                            std::to_string(file.size())}}};
}

// What the callbacks of one download reported. A wait that ran out leaves `error` empty just as a
// success does; only `done` and a `length` other than -1 tell them apart.
struct Record {
  std::vector<std::int64_t> starts, updates;
  std::int64_t length = -1;
  std::string error;
  bool done = false;
};

class DownloadTest : public testing::Test {
 protected:
  DownloadTest() {
    Framework::RegisterTypes();
    downloads = (new Engine::GameObject("Framework"))->AddComponent<Framework::DownloadComponent>();
  }

  Record Download(const std::string& url, const fs::path& path, std::int64_t maxLength = 0) {
    // Shared with the callbacks, so one that fires after this function has given up waiting still
    // writes to a live record.
    auto record = std::make_shared<Record>();
    Framework::DownloadComponent::Callbacks callbacks;
    callbacks.start = [record](int, std::int64_t length) { record->starts.push_back(length); };
    callbacks.update = [record](int, std::int64_t length) { record->updates.push_back(length); };
    callbacks.success = [record](int, std::int64_t length) { record->length = length, record->done = true; };
    callbacks.failure = [record](int, const std::string& error) { record->error = error, record->done = true; };
    downloads->AddDownload(path.string(), url, callbacks, maxLength);
    // An ASSERT cannot be used in a function that returns a value, so after a timeout the
    // unfinished record is still returned.
    EXPECT_TRUE(TestSupport::PlayerFrames::RunUntil(player, [&] { return record->done; }));
    return *record;
  }

  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
  Framework::DownloadComponent* downloads = nullptr;
  TestSupport::TempFolder temp;
};

TEST_F(DownloadTest, AnExistingPartialFileIsContinued) {
  const std::string file = content(200000);
  // Starts at -2 because rangeStart gives -1 for a request without a range; the two stay
  // distinguishable from "no request came".
  std::atomic<long> askedFrom{-2};
  LocalHttpServer server([&](const HttpRequest& r) {
    askedFrom = rangeStart(r);
    return serveRange(r, file);
  });
  fs::path path = temp.Path() / "sub" / "folder" / "a.dat";
  fs::create_directories(path.parent_path());
  writeText(path, file.substr(0, 30000));

  Record r = Download(server.Url("/a.dat"), path);

  ASSERT_EQ(r.error, "");
  EXPECT_EQ(askedFrom, 30000);
  // Lengths count from the start of the file, not of this transfer: the start callback reports the
  // 30000 bytes already there, and the first update must lie above them.
  EXPECT_EQ(r.starts, std::vector<std::int64_t>{30000});
  ASSERT_FALSE(r.updates.empty());
  EXPECT_TRUE(std::is_sorted(r.updates.begin(), r.updates.end()));
  EXPECT_GT(r.updates.front(), 30000);
  EXPECT_EQ(r.length, 200000);
  EXPECT_TRUE(readText(path) == file);
}

// Each case starts from a 20000-byte partial file, so the request asks for the bytes from 20000. A
// full reply replaces the partial file, a wrong range or a 416 removes it, and a 500 leaves it for
// a later attempt.
TEST_F(DownloadTest, WhatTheServerSendsInsteadOfTheRestDecidesTheFile) {
  const std::string file = content(50000);
  struct Case {
    const char* name;
    std::function<HttpReply(const HttpRequest&)> reply;
    std::string error;                // empty: success
    std::optional<std::string> left;  // the file afterwards; none: removed
  } cases[] = {
      {"the whole file", [&](const HttpRequest&) { return HttpReply{.body = file}; }, "", file},
      {"another range",
       [&](const HttpRequest&) {
         // Appending this body would put byte 100 at position 20000, so the mismatch has to be
         // found from the header.
         return HttpReply{
             .status = 206, .body = file.substr(100), .headers = {{"Content-Range", "bytes 100-49999/50000"}}};
       },
       "the server sent the bytes from 100, those from 20000 were asked for", std::nullopt},
      {"range not satisfiable", [&](const HttpRequest&) { return HttpReply{.status = 416}; }, "HTTP status 416",
       std::nullopt},
      {"server error", [&](const HttpRequest&) { return HttpReply{.status = 500, .body = "oops"}; }, "HTTP status 500",
       file.substr(0, 20000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalHttpServer server(c.reply);
    fs::path path = temp.Path() / "b.dat";
    // Written anew for each case, since the one before may have completed or removed the file.
    writeText(path, file.substr(0, 20000));

    Record r = Download(server.Url("/b.dat"), path);

    // Every string contains the empty string, so an expected success needs the exact comparison.
    if (c.error.empty())
      EXPECT_EQ(r.error, "");
    else
      EXPECT_THAT(r.error, HasSubstr(c.error));
    if (c.left)
      EXPECT_TRUE(readText(path) == *c.left);
    else
      EXPECT_FALSE(fs::exists(path));
  }
}

TEST_F(DownloadTest, AStalledDownloadKeepsWhatArrivedForTheNextOne) {
  const std::string file = content(120000);
  LocalHttpServer stalling([&](const HttpRequest&) { return HttpReply{.body = file, .stallAfter = 40000}; });
  // Stays in force for the second download too, whose server sends without a stall.
  downloads->SetTimeout(0.3f);
  fs::path path = temp.Path() / "c.dat";

  Record first = Download(stalling.Url("/c.dat"), path);
  EXPECT_THAT(first.error, HasSubstr("no data for 0.3 s"));
  EXPECT_TRUE(readText(path) == file.substr(0, 40000));

  LocalHttpServer resuming([&](const HttpRequest& r) { return serveRange(r, file); });
  Record second = Download(resuming.Url("/c.dat"), path);
  EXPECT_EQ(second.error, "");
  // The resumed transfer starts at the 40000 bytes the first one left behind, although that one
  // was reported as a failure.
  EXPECT_EQ(second.starts, std::vector<std::int64_t>{40000});
  EXPECT_TRUE(readText(path) == file);
}

TEST_F(DownloadTest, AFileGrowingPastItsLengthFailsBeforeTheRestIsWritten) {
  // Far more than loopback's socket buffers hold, so a transfer that was not cut short shows.
  const std::string endless(64 << 20, 'x');
  LocalHttpServer server([&](const HttpRequest&) { return HttpReply{.body = endless}; });
  const fs::path path = temp.Path() / "r.dat";
  Record run = Download(server.Url("/r.dat"), path, 1000);
  EXPECT_THAT(run.error, HasSubstr("grows past the 1000 bytes it should have"));
  EXPECT_FALSE(fs::exists(path));
  // Checked before the next download, which does send the whole body.
  EXPECT_LT(server.BodyBytesSent(), endless.size());

  // A file exactly as long as its limit must pass; only a byte beyond it is an error.
  Record exact = Download(server.Url("/r.dat"), temp.Path() / "exact.dat", static_cast<std::int64_t>(endless.size()));
  EXPECT_EQ(exact.error, "");
  EXPECT_EQ(exact.length, static_cast<std::int64_t>(endless.size()));
}

TEST_F(DownloadTest, CurrentSpeedCountsTheBytesOfTheLastSecond) {
  const std::string file = content(400000);
  // About 400 KB in 0.8 s.
  LocalHttpServer server([&](const HttpRequest&) {
    return HttpReply{.body = file, .chunk = 20000, .pause = std::chrono::milliseconds(40)};
  });
  float fastest = 0;
  // Set up by hand instead of through Download, because the speed has to be read between frames.
  auto record = std::make_shared<Record>();
  Framework::DownloadComponent::Callbacks callbacks;
  callbacks.success = [record](int, std::int64_t) { record->done = true; };
  callbacks.failure = [record](int, const std::string& e) { record->error = e, record->done = true; };
  downloads->AddDownload((temp.Path() / "d.dat").string(), server.Url("/d.dat"), callbacks);
  EXPECT_EQ(downloads->CurrentSpeed(), 0);
  TestSupport::PlayerFrames::RunUntil(player, [&] {
    // Keeps the peak, as the reading changes from frame to frame while the 20 chunks of 20000
    // bytes come in.
    fastest = std::max(fastest, downloads->CurrentSpeed());
    return record->done;
  });
  EXPECT_EQ(record->error, "");
  // Never more than everything in one second; well above nothing.
  EXPECT_LE(fastest, 400000);
  EXPECT_GE(fastest, 100000);
}

}  // namespace
