/*
 * Runs a setting manager against real files in a temporary folder. A second manager on the same
 * path reads back what the first one saved, so the compared values have gone through the file.
 * Other tests cover reads of the wrong type, a save that fails partway and files that cannot be
 * parsed, which end up beside the original name with a .corrupt suffix. The captured log is part
 * of the expected result, both for messages that must appear and for silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "framework/error/GameFrameworkException.h"
#include "framework/setting/SettingManager.h"

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, not as an error.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

class FrameworkSettingManager : public ::testing::Test {
 protected:
  TestSupport::TempFolder folder;
  std::filesystem::path file = folder.Path() / "GameFrameworkSetting.json";
  TestSupport::LogCapture log;
};

}  // namespace

TEST_F(FrameworkSettingManager, SavedSettingsSurviveAReload) {
  Framework::SettingManager settings(file);
  ASSERT_TRUE(settings.Load());
  settings.SetBool("SkipForceUpdateApp", true);
  settings.SetInt("Level", -3);
  settings.SetFloat("Volume", 0.3f);
  settings.SetString("Name", "勇者 \"one\"");
  settings.SetInt("Removed", 1);
  EXPECT_TRUE(settings.RemoveSetting("Removed"));
  EXPECT_TRUE(settings.IsDirty());
  ASSERT_TRUE(settings.Save());
  EXPECT_FALSE(settings.IsDirty());

  Framework::SettingManager reloaded(file);
  ASSERT_TRUE(reloaded.Load());
  // Five names were set and one removed before the save, which leaves four.
  EXPECT_EQ(reloaded.Count(), 4u);
  EXPECT_TRUE(reloaded.GetBool("SkipForceUpdateApp"));
  EXPECT_EQ(reloaded.GetInt("Level"), -3);
  EXPECT_FLOAT_EQ(reloaded.GetFloat("Volume"), 0.3f);
  EXPECT_EQ(reloaded.GetString("Name"), "勇者 \"one\"");
  EXPECT_FALSE(reloaded.HasSetting("Removed"));
  EXPECT_TRUE(log.Empty());
}

TEST_F(FrameworkSettingManager, MissingOrMismatchedSettingsReadAsTheDefault) {
  Framework::SettingManager settings(file);
  settings.SetString("Name", "x");
  settings.SetInt("Level", 2);

  EXPECT_EQ(settings.GetInt("Absent", 5), 5);
  // An absent name is an ordinary case and logs nothing; a value of the wrong type, as below,
  // gives the default too but also a warning.
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(settings.GetInt("Name", 5), 5);
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Warning, "Setting 'Name' holds string"));
  // Converted to bool, 2 would be true, so false shows that the default came back. Reading the
  // same int as a float does convert, to 2.0.
  EXPECT_FALSE(settings.GetBool("Level", false));
  EXPECT_FLOAT_EQ(settings.GetFloat("Level"), 2.0f);
}

TEST_F(FrameworkSettingManager, SaveReplacesTheFileOnlyWhenTheNewOneIsComplete) {
  Framework::SettingManager settings(file);
  settings.SetInt("Level", 1);
  ASSERT_TRUE(settings.Save());
  const std::string saved = readFile(file);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "GameFrameworkSetting.json.tmp"));

  // The disk fills up while the new file is written.
  settings.SetInt("Level", 2);
  // 65,536 characters go far past the limit of 1024 set below, so this save cannot complete.
  settings.SetString("Notes", std::string(64 * 1024, 'n'));
  {
    TestSupport::FileSizeLimit full(1024);
    EXPECT_FALSE(settings.Save());
  }
  // The listing must hold the settings file alone: a failed save may leave no partial temporary
  // file behind.
  std::vector<std::filesystem::path> left(std::filesystem::directory_iterator(folder.Path()), {});
  EXPECT_EQ(left, std::vector<std::filesystem::path>{file});

  EXPECT_EQ(readFile(file), saved);
  // The change still counts as unsaved, so a later save can try again.
  EXPECT_TRUE(settings.IsDirty());
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "GameFrameworkSetting.json"));
}

TEST_F(FrameworkSettingManager, ADeeplyNestedFileIsSetAsideLikeAnyCorruptFile) {
  // A parser that recurses per bracket would need 200,000 stack levels here; the load has to give
  // up at its depth limit instead of overflowing the stack.
  std::ofstream(file, std::ios::binary) << std::string(200000, '[');
  Framework::SettingManager settings(file);
  EXPECT_FALSE(settings.Load());
  EXPECT_TRUE(log.Has(TestSupport::LogCapture::Kind::Error, "nesting deeper than 512 levels"));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(readFile(folder.Path() / "GameFrameworkSetting.json.corrupt"), std::string(200000, '['));
  settings.SetInt("Level", 3);
  EXPECT_TRUE(settings.Save());
}

TEST_F(FrameworkSettingManager, CorruptFileIsReportedAndKeptAside) {
  struct Case {
    const char* name;
    const char* text;
    // A part of the error message that tells this kind of corruption from the others.
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "{\"Level\": 1", "invalid JSON"},
      {"not an object", "[1, 2]", "an object expected"},
      {"a value that is no setting", "{\"Level\": {\"a\": 1}}", "setting 'Level'"},
      {"an empty file", "", "invalid JSON"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // The cases share one folder, so the copy set aside by the case before has to go first.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(file.string() + ".corrupt");
    writeFile(file, t.text);
    // A capture of its own for the case: "invalid JSON" is expected by the first and the last one,
    // and an earlier message must not satisfy a later check.
    TestSupport::LogCapture caseLog;
    Framework::SettingManager settings(file);

    EXPECT_FALSE(settings.Load());

    EXPECT_TRUE(caseLog.Has(TestSupport::LogCapture::Kind::Error, file.string() + "' is corrupt")) << caseLog.All();
    EXPECT_TRUE(caseLog.Has(TestSupport::LogCapture::Kind::Error, t.reason)) << caseLog.All();
    EXPECT_EQ(settings.Count(), 0u);
    EXPECT_EQ(readFile(file.string() + ".corrupt"), t.text);
    settings.SetInt("Level", 7);
    ASSERT_TRUE(settings.Save());
    // Saving new settings must leave the set-aside copy as it was, since it holds the user's only
    // remaining data.
    EXPECT_EQ(readFile(file.string() + ".corrupt"), t.text);
    Framework::SettingManager reloaded(file);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetInt("Level"), 7);
  }
}

TEST_F(FrameworkSettingManager, NumbersJsonCannotHoldAreRefused) {
  Framework::SettingManager settings(file);
  EXPECT_THROW(settings.SetFloat("Volume", std::nanf("")), Framework::GameFrameworkException);
  EXPECT_THROW(settings.SetFloat("Volume", INFINITY), Framework::GameFrameworkException);
  // The refusal comes before anything is stored, so no entry is left behind by the throw.
  EXPECT_FALSE(settings.HasSetting("Volume"));
}
