/*
 * Packs and unpacks whole buffers in memory with zlib. Compress sizes its output for the worst
 * case and trims it afterwards; Decompress is told the length to expect and accepts the data only
 * if the stream ends exactly there.
 */
#include "framework/resource/Compression.h"

#include <zlib.h>

#include <limits>
#include <string>

#include "framework/resource/ResourceError.h"

namespace Framework {

Reflect::Bytes Compression::Compress(const Reflect::Bytes& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Reflect::Bytes out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw ResourceError("cannot compress " + std::to_string(bytes.size()) + " bytes");
  // compress2 has replaced the bound in size with the number of bytes it wrote.
  out.resize(size);
  return out;
}

Reflect::Bytes Compression::Decompress(const Reflect::Bytes& compressed, std::int64_t length, std::string_view what) {
  auto fail = [&](const std::string& why) { return ResourceError(std::string(what) + ": " + why); };
  // zlib counts output room in a uInt, so a greater length would be cut short by the cast to
  // avail_out.
  if (length < 0 || static_cast<std::uint64_t>(length) > std::numeric_limits<uInt>::max())
    throw fail("an unpacked length of " + std::to_string(length) + " bytes is out of range");
  Reflect::Bytes out(static_cast<std::size_t>(length));
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw fail("cannot start inflating");
  z.next_in = const_cast<Bytef*>(compressed.data());
  z.avail_in = static_cast<uInt>(compressed.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&z, Z_FINISH);
  // One byte of room more than expected, so that a longer stream shows itself.
  Bytef spare = 0;
  // A full buffer without the end of the stream leaves open whether more data follows. With 10
  // bytes expected, a stream of 11 puts its last one into spare and total_out becomes 11, which is
  // refused below.
  if (result == Z_BUF_ERROR && z.avail_out == 0) {
    z.next_out = &spare;
    z.avail_out = 1;
    result = inflate(&z, Z_FINISH);
  }
  const uLong produced = z.total_out;
  const uInt leftOver = z.avail_in;
  inflateEnd(&z);
  // Tested before the result codes, because a stream that is too long may also stop without
  // Z_STREAM_END and would then be reported as ending too soon.
  if (produced > out.size()) throw fail("unpacks to more than the " + std::to_string(length) + " bytes expected");
  if (result == Z_DATA_ERROR || result == Z_NEED_DICT) throw fail("the compressed bytes are corrupt");
  if (result != Z_STREAM_END) throw fail("the compressed bytes end too soon");
  if (produced != out.size())
    throw fail("unpacks to " + std::to_string(produced) + " bytes, " + std::to_string(length) + " expected");
  if (leftOver != 0) throw fail(std::to_string(leftOver) + " bytes follow the compressed data");
  return out;
}

}  // namespace Framework
