/*
 * Checks that the static log functions pass their text and level to whichever helper is installed.
 * A recording helper keeps what arrives, and each test holds its own shared pointer to it, so the
 * lines can still be read after the log has been given another helper or none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/log/GameFrameworkLog.h"

namespace {

class RecordingLogHelper : public Framework::ILogHelper {
 public:
  void Log(Framework::GameFrameworkLogLevel level, const std::string& message) override {
    lines.emplace_back(level, message);
  }
  std::vector<std::pair<Framework::GameFrameworkLogLevel, std::string>> lines;
};

}  // namespace

TEST(FrameworkLog, EachLevelReachesTheHelper) {
  using Level = Framework::GameFrameworkLogLevel;
  auto helper = std::make_shared<RecordingLogHelper>();
  Framework::GameFrameworkLog::SetLogHelper(helper);
  const std::pair<void (*)(const std::string&), Level> cases[] = {
      {&Framework::GameFrameworkLog::Debug, Level::Debug},
      {&Framework::GameFrameworkLog::Info, Level::Info},
      {&Framework::GameFrameworkLog::Warning, Level::Warning},
      {&Framework::GameFrameworkLog::Error, Level::Error},
      {&Framework::GameFrameworkLog::Fatal, Level::Fatal},
  };
  for (const auto& [write, level] : cases) write("level " + std::to_string(static_cast<int>(level)));

  // Stops the test on a wrong count, so the loop below can't index past the five entries of cases.
  ASSERT_EQ(helper->lines.size(), 5u);
  for (std::size_t i = 0; i < helper->lines.size(); ++i) {
    EXPECT_EQ(helper->lines[i].first, cases[i].second);
    // The text was built from the numeric level and is compared with the position, so this also
    // fixes the values: Debug is 0 and Fatal is 4.
    EXPECT_EQ(helper->lines[i].second, "level " + std::to_string(i));
  }
}

TEST(FrameworkLog, WithoutAHelperNothingIsWritten) {
  auto helper = std::make_shared<RecordingLogHelper>();
  Framework::GameFrameworkLog::SetLogHelper(helper);
  Framework::GameFrameworkLog::Info("kept");
  Framework::GameFrameworkLog::SetLogHelper(nullptr);
  Framework::GameFrameworkLog::Error("dropped");

  EXPECT_EQ(Framework::GameFrameworkLog::GetLogHelper(), nullptr);
  ASSERT_EQ(helper->lines.size(), 1u);
  EXPECT_EQ(helper->lines[0].second, "kept");
}
