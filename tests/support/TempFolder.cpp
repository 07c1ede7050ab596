/*
 * Creates a uniquely named folder, writes test files below it and deletes the tree in the
 * destructor.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace TestSupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The overload with an error code reports a failed removal without throwing out of the
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  if (!(out << text)) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

}  // namespace TestSupport
