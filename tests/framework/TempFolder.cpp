/*
 * Makes a uniquely named temporary folder and deletes it with its contents on destruction.
 */
#include "TempFolder.h"

#include <stdexcept>
#include <string>

#include <stdlib.h>

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "framework-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the string holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
