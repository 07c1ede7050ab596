/*
 * Checks that AtomicFile::Write replaces a file as a whole or leaves it untouched. The tests work
 * in temporary folders and look at both the file's bytes and the folder's entries, so a leftover
 * temporary file would fail them. Failures are brought about by a file size limit, by a folder
 * standing at the target and by a missing parent folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileError.h"

namespace EngineTest {
namespace {

using TestSupport::FileSizeLimit;
using TestSupport::TempFolder;

namespace fs = std::filesystem;
using Engine::AtomicFile;

// Reads in binary so that bytes compare exactly. A file that can't be opened gives an empty
// string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A directory iterator has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFile, WriteReplacesTheWholeFileAndCreatesFolders) {
  TempFolder folder;
  const fs::path file = folder.Path() / "a" / "b" / "state.json";
  // Longer than the second text, so a tail left from it would show.
  AtomicFile::Write(file, std::string("a first, much longer text"));
  AtomicFile::Write(file, std::string("new"));
  EXPECT_EQ(readFile(file), "new");
  EXPECT_EQ(entries(file.parent_path()), std::vector<std::string>{"state.json"});
}

TEST(AtomicFile, AReaderOfTheOldFileKeepsTheOldText) {
  TempFolder folder;
  const std::string file = folder.Write("state.json", "old");
  // Opened before the write, so it stays with the old file while the path comes to name the new
  // one; overwriting in place would change what it reads.
  std::ifstream reader(file, std::ios::binary);
  AtomicFile::Write(file, std::string("new text"));
  std::ostringstream seen;
  seen << reader.rdbuf();
  EXPECT_EQ(seen.str(), "old");
  EXPECT_EQ(readFile(file), "new text");
}

// Each way the write can fail leaves the old file as it was and nothing beside it.
TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder folder;
  const fs::path file = folder.Write("state.json", "old");
  {
    // The block ends the limit before the folder is written to again below.
    FileSizeLimit full(1024);  // the disk fills up half way
    try {
      AtomicFile::Write(file, std::string(64 * 1024, 'x'));
      ADD_FAILURE() << "no error on a full disk";
    } catch (const Engine::FileError& e) {
      // Finding the text at position 0 makes this a prefix check; the system's reason after it is
      // left open.
      EXPECT_EQ(std::string(e.what()).rfind("cannot write " + file.string() + ": ", 0), 0u) << e.what();
    }
  }
  EXPECT_EQ(readFile(file), "old");
  EXPECT_EQ(entries(folder.Path()), std::vector<std::string>{"state.json"});

  // The rename fails: a folder that is not empty stands at the target.
  folder.Write("taken/inside.txt", "kept");
  const fs::path taken = folder.Path() / "taken";
  EXPECT_THROW(AtomicFile::Write(taken, std::string("new")), Engine::FileError);
  EXPECT_EQ(readFile(taken / "inside.txt"), "kept");
  EXPECT_EQ(entries(folder.Path()), (std::vector<std::string>{"state.json", "taken"}));
}

TEST(AtomicFile, WithoutFolderCreationAMissingFolderFails) {
  TempFolder folder;
  EXPECT_THROW(AtomicFile::Write(folder.Path() / "missing" / "x.txt", std::string("x"), AtomicFile::Folders::MustExist),
               Engine::FileError);
  // The failed write must not have made the parent folder on its way.
  EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
}

}  // namespace
}  // namespace EngineTest
