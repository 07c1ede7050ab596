/*
 * Reads a whole file into memory in blocks of 64 KiB; the unique_ptr closes it on return and on a
 * throw.
 */
#include "framework/resource/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "framework/resource/ResourceError.h"

namespace Framework {

Reflect::Bytes FileBytes::Read(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw ResourceError("cannot read " + path.string() + ": " + std::strerror(errno));
  Reflect::Bytes bytes;
  std::error_code ec;
  // The size only reserves room. Reading goes on until fread returns zero, so a failed size query
  // does not matter.
  if (std::uintmax_t size = std::filesystem::file_size(path, ec); !ec) bytes.reserve(static_cast<std::size_t>(size));
  unsigned char buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get()))
    bytes.insert(bytes.end(), buffer, buffer + n);
  // fread returns zero both at the end and on an error; ferror tells them apart.
  if (std::ferror(file.get())) throw ResourceError("cannot read " + path.string() + ": " + std::strerror(errno));
  return bytes;
}

}  // namespace Framework
