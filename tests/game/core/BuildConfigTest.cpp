/*
 * Checks how the client configuration is loaded, validated and shared. The fixture takes the
 * repository's client.json, changes a single key and writes the result to a temporary folder, so a
 * failure can be blamed on that key. Errors must name the file and the key, but not show an
 * unusable key value. Current hands out one shared object for the process, whose contents
 * SetCurrent replaces.
 */
#include "game/core/BuildConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "reflect/Json.h"
#include "reflect/Variant.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::Runtime::BuildConfig;
using Game::Runtime::BuildConfigError;
using Reflect::Variant;

const fs::path kSourceFile = fs::path(GAME_SOURCE_DIR) / "config" / "client.json";

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `root` with the value at a dotted key replaced, or removed when `value` is empty.
Variant withKey(const Variant& root, std::string_view key, const std::optional<Variant>& value) {
  // "keys.netMsg" splits into "keys" and the rest, which goes to the recursive call. Without a
  // dot, find gives npos and substr takes the entire key.
  std::size_t dot = key.find('.');
  std::string head(key.substr(0, dot));
  // Works on a copy, so the caller's root is left unchanged.
  Reflect::VariantMap map = root.AsMap();
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->first != head) continue;
    if (dot != std::string_view::npos) it->second = withKey(it->second, key.substr(dot + 1), value);
    else if (value) it->second = *value;
    else map.erase(it);
    // Returning here also matters for the erase above, after which `it` may not be advanced.
    return Variant(std::move(map));
  }
  // A key absent from the file fails the test; otherwise a case could pass without having changed
  // anything.
  ADD_FAILURE() << "no key " << key << " in the default configuration";
  return root;
}

class BuildConfigFile : public testing::Test {
 protected:

  // Reuses one file name, so a path returned earlier refers to the newest text. Callers must load
  // a file before writing the next.
  fs::path Write(const std::string& text) {
    fs::path path = dir_ / "client.json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  fs::path WriteDefaultWith(std::string_view key, const std::optional<Variant>& value) {
    return Write(Reflect::Json::Write(withKey(Reflect::Json::Parse(readText(kSourceFile)), key, value)));
  }

 private:
  TestSupport::TempFolder folder_;
  // Refers into folder_, which therefore has to be declared first.
  const fs::path& dir_ = folder_.Path();
};

TEST(BuildConfig, DefaultsLoadFromBesideTheExecutable) {
  EXPECT_EQ(BuildConfig::DefaultPath(), fs::path(GAME_RUNTIME_DIR) / "config" / "client.json");
  const BuildConfig& c = BuildConfig::Current();
  EXPECT_EQ(c.VersionServerHost(), "127.0.0.1");
  EXPECT_EQ(c.VersionServerPort(), 8090);
  EXPECT_EQ(c.VersionServerPath(), "/vmgmt/api/version");
  EXPECT_THAT(c.ResourceServerPrefix(), testing::EndsWith("/web/qorn2_develop"));
  EXPECT_EQ(c.GenericVersion(), "8de72986");
  EXPECT_EQ(c.AppVersion(), "1.0.3");
  EXPECT_EQ(c.SdkGameId(), "2");
  EXPECT_EQ(c.FontPath(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  // Key values are not repeated here; their shape is.
  EXPECT_EQ(c.NetMsgKey().size(), 16u);
  EXPECT_EQ(c.ScriptKey(), c.NetMsgKey());
  EXPECT_EQ(c.VersionReplyKey().size(), 16u);
  EXPECT_NE(c.VersionReplyKey(), c.NetMsgKey());
  EXPECT_EQ(c.SdkAppKey().size(), 16u);

  // The copy beside the executable is the repository's file.
  BuildConfig source = BuildConfig::Load(kSourceFile);
  // Keys are compared between two loads, which keeps their values out of the test.
  EXPECT_EQ(source.NetMsgKey(), c.NetMsgKey());
  EXPECT_EQ(source.VersionReplyKey(), c.VersionReplyKey());
  EXPECT_EQ(source.SdkAppKey(), c.SdkAppKey());
  EXPECT_EQ(source.ResourceServerPrefix(), c.ResourceServerPrefix());
}

TEST_F(BuildConfigFile, BadValuesNameTheFileAndTheKey) {
  struct Case {
    const char* key;
    std::optional<Variant> value;
    const char* fault;
  };
  // Values are not converted: a port given as the string "8090" is refused. 70000 and 0 lie beyond
  // the two ends of the port range. "not-a-good-key" has 14 characters; the other bad key is 16
  // bytes long but starts with a non-ASCII character. Its literal is split so that the hex escape
  // does not swallow the digits after it.
  const Case cases[] = {
      {"keys.netMsg", std::nullopt, "is missing"},
      {"appVersion", std::nullopt, "is missing"},
      {"keys.script", Variant(16), "must be a string, got int"},
      {"versionServer.port", Variant("8090"), "must be an integer, got string"},
      {"versionServer.port", Variant(70000), "must be a port from 1 to 65535, got 70000"},
      {"versionServer.port", Variant(0), "must be a port from 1 to 65535, got 0"},
      {"keys.versionReply", Variant("not-a-good-key"), "must be 16, 24 or 32 ASCII characters"},
      {"keys.netMsg", Variant("\xC3\xA9" "23456789abcdef"), "must be 16, 24 or 32 ASCII characters"},
      {"sdk", Variant("2"), "is not an object"},
      {"font", Variant(3), "must be a string, got int"},
      {"debugBuild", Variant("yes"), "must be true or false, got string"},
  };
  for (const Case& c : cases) {
    fs::path file = WriteDefaultWith(c.key, c.value);
    // When "sdk" is no longer an object, the error names the value looked for inside it instead of
    // "sdk" itself.
    std::string key = c.key == std::string_view("sdk") ? "sdk.gameId" : c.key;
    EXPECT_THAT([&] { BuildConfig::Load(file); },
                testing::ThrowsMessage<BuildConfigError>(testing::AllOf(
                    testing::StartsWith(file.string() + ": key \"" + key + "\" "), testing::HasSubstr(c.fault))))
        << c.key;
  }
}

TEST_F(BuildConfigFile, WithoutAFontTheEngineDefaultIsUsed) {
  // The fallback equals the path in the repository's file, so the second check uses a different
  // font to show that a given value is honoured.
  EXPECT_EQ(BuildConfig::Load(WriteDefaultWith("font", std::nullopt)).FontPath(),
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_EQ(BuildConfig::Load(WriteDefaultWith("font", Variant("/fonts/other.ttf"))).FontPath(), "/fonts/other.ttf");
}

TEST_F(BuildConfigFile, TheDevelopmentBuildFlagIsOffUnlessSet) {
  EXPECT_FALSE(BuildConfig::Load(WriteDefaultWith("debugBuild", std::nullopt)).DebugBuild());
  EXPECT_TRUE(BuildConfig::Load(WriteDefaultWith("debugBuild", Variant(true))).DebugBuild());
  EXPECT_FALSE(BuildConfig::Load(WriteDefaultWith("debugBuild", Variant(false))).DebugBuild());
}

TEST_F(BuildConfigFile, AnUnusableKeyValueIsNotShown) {
  // One character more than the 16 allowed, so the load fails while the message has a value it
  // could have quoted.
  fs::path file = WriteDefaultWith("keys.netMsg", Variant("a-secret-of-17-ch"));
  EXPECT_THAT([&] { BuildConfig::Load(file); },
              testing::ThrowsMessage<BuildConfigError>(testing::Not(testing::HasSubstr("a-secret-of-17-ch"))));
}

TEST_F(BuildConfigFile, UnreadableFilesNameTheFile) {
  fs::path badJson = Write("{\"keys\": {\"netMsg\": ");
  EXPECT_THAT([&] { BuildConfig::Load(badJson); },
              testing::ThrowsMessage<BuildConfigError>(
                  testing::AllOf(testing::StartsWith(badJson.string() + ": "), testing::HasSubstr("invalid JSON"))));
  // Valid JSON, but an array at the top instead of an object.
  fs::path notObject = Write("[1, 2]");
  EXPECT_THAT([&] { BuildConfig::Load(notObject); },
              testing::ThrowsMessage<BuildConfigError>(testing::StartsWith(notObject.string() + ": ")));
  fs::path missing = badJson.parent_path() / "absent.json";
  EXPECT_THAT([&] { BuildConfig::Load(missing); },
              testing::ThrowsMessage<BuildConfigError>(testing::HasSubstr(missing.string())));
}

TEST_F(BuildConfigFile, SetCurrentReplacesTheValuesBehindEarlierReferences) {
  const BuildConfig& before = BuildConfig::Current();
  // The new values stay current for the rest of the process, so a test that expects the defaults
  // has to run before this one.
  BuildConfig::SetCurrent(BuildConfig::Load(WriteDefaultWith("genericVersion", Variant("0badc0de"))));
  EXPECT_EQ(before.GenericVersion(), "0badc0de");
  // The same address shows that the values were put into the existing object, which is why
  // references taken earlier stay usable.
  EXPECT_EQ(&BuildConfig::Current(), &before);
}

}  // namespace
