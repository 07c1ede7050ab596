/*
 * Write fills a temporary file next to the target and hands it to Replace, which renames it over
 * the target. Either step removes the temporary when it fails, then throws.
 */
#include "engine/files/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/files/FileError.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Unique per process and call, so two writers of one file never share a temporary.
fs::path temporaryBeside(const fs::path& path) {
  // For "a.dat" in process 42 the first name is "a.dat.42.0.tmp". Staying in the target's folder
  // lets the rename work within one file system.
  static std::atomic<unsigned> counter{0};
  std::string tmp = path.string();
  tmp += '.';
  tmp += std::to_string(::getpid());
  tmp += '.';
  tmp += std::to_string(counter++);
  tmp += ".tmp";
  return tmp;
}

}  // namespace

void AtomicFile::Write(const fs::path& path, std::string_view bytes, Folders folders) {
  std::error_code ec;
  // An error here is not reported by itself; opening the temporary then fails and throws.
  if (folders == Folders::Create && path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = temporaryBeside(path);
  std::FILE* file = std::fopen(tmp.c_str(), "wb");
  if (file == nullptr) throw FileError("cannot write " + path.string() + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Saved now, since fclose and remove may change errno.
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    fs::remove(tmp, ec);
    throw FileError("cannot write " + path.string() + ": " + std::strerror(error));
  }
  Replace(tmp, path);
}

void AtomicFile::Replace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return;
  // A separate code, so the cleanup cannot overwrite the rename's reason.
  std::error_code ignored;
  fs::remove(from, ignored);
  throw FileError("cannot replace " + to.string() + ": " + ec.message());
}

}  // namespace Engine
