/*
 * Holds a texture's pixels in memory as four bytes per texel, bottom row first, and copies them to
 * a device texture. SetPixel, SetPixels, ReadPixels and LoadRawTextureData change only the memory
 * copy, reduced to what the format can hold; once a device texture exists, Apply must be called
 * for such a change to show. NativeTexture uploads by itself when there is no live one. LoadImage
 * checks a PNG's signature, size and inflated length before decoding it, then replaces size,
 * format and pixels and uploads them. EncodeToPNG goes the other way, from the memory copy.
 */
#include "engine/graphics/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and is stored as 128. Values
// outside 0..1 are clamped first, as the cast to a byte would wrap them.
std::uint8_t toByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// 8 bits to the 4 bits a channel keeps, expanded back: multiples of 17 are
// exact in both widths, so memory and device agree texel for texel.
std::uint8_t to4Bits(std::uint8_t v) { return static_cast<std::uint8_t>((v * 15 + 127) / 255 * 17); }

// Runs before any texel is stored, so Store and Apply both work with the format the device really
// gets.
TextureFormat effectiveFormat(TextureFormat asked) {
  if (GraphicsDevice::SupportsTextureFormat(asked)) return asked;
  Debug::LogWarning("Texture2D: ARGB4444 is not supported by this device, RGBA32 is used instead");
  return TextureFormat::RGBA32;
}

Render::PixelFormat pixelFormatOf(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24: return Render::PixelFormat::RGB8;
    case TextureFormat::ARGB4444: return Render::PixelFormat::RGBA4;
    case TextureFormat::RGBA32: break;
  }
  return Render::PixelFormat::RGBA8;
}

// The 16 colours must match the 4x4 size, or SetPixels throws. Nothing is uploaded here;
// NativeTexture does that on first use.
Texture2D* builtin(Color color, const char* name) {
  auto* texture = new Texture2D(4, 4);  // lives as long as the process
  texture->SetName(name);
  texture->SetPixels(std::vector<Color>(16, color));
  return texture;
}

// PNG stores its integers with the highest byte first: 0, 0, 1, 0 is 256. The casts keep the shift
// by 24 out of signed int, to which a byte would be promoted.
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// What the rows of a PNG take inflated: a filter byte and the packed samples
// of every row, of each of the seven passes when interlaced. 0 for a colour
// type or bit depth PNG does not have.
std::uint64_t pngImageBytes(const std::uint8_t* header) {
  // `header` is the data of an IHDR chunk: width, height, bit depth, colour type, compression,
  // filter and, at byte 12, interlacing. The caller must have made sure of 13 bytes.
  std::uint64_t w = bigEndian32(header), h = bigEndian32(header + 4);
  unsigned depth = header[8], type = header[9];
  // Samples per pixel, indexed by PNG colour type; 0 marks the numbers that are no colour type.
  const std::array<unsigned, 7> channels = {1, 0, 3, 1, 2, 0, 4};
  if (type >= channels.size() || channels[type] == 0 || depth == 0 || depth > 16) return 0;
  std::uint64_t bits = channels[type] * depth;
  // Samples are packed and each row is rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes,
  // 3 with the filter byte. A pass without columns has no rows either, so it must not count filter
  // bytes.
  auto rows = [bits](std::uint64_t width, std::uint64_t height) {
    return width == 0 ? 0 : ((width * bits + 7) / 8 + 1) * height;
  };
  if (header[12] == 0) return rows(w, h);
  // First column and row of each Adam7 pass, and the steps between its pixels.
  const int x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
  const int y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
  std::uint64_t total = 0;
  for (int p = 0; p < 7; ++p) {
    // The comparison guards the unsigned subtraction, which would wrap for an image narrower than
    // the pass's first column. The division rounds up: a width of 5 gives pass 0 (5 + 7) / 8 = 1
    // column and pass 1, starting at 4, (1 + 7) / 8 = 1.
    std::uint64_t pw = w > static_cast<std::uint64_t>(x0[p]) ? (w - x0[p] + dx[p] - 1) / dx[p] : 0;
    std::uint64_t ph = h > static_cast<std::uint64_t>(y0[p]) ? (h - y0[p] + dy[p] - 1) / dy[p] : 0;
    total += rows(pw, ph);
  }
  return total;
}

constexpr std::uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

bool isPng(const std::uint8_t* bytes, std::size_t length) {
  // The length is tested first so that memcmp stays within the buffer.
  return length >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0;
}

// Why a PNG cannot be decoded within what its size allows, or "". stb grows
// its inflate buffer for as long as the data goes on, so a 1x1 image whose
// data inflates to gigabytes would get them: the data is inflated here first
// into a small buffer, only to count. Other faults are left to stb to refuse.
std::string pngDataProblem(const std::uint8_t* bytes, std::size_t length) {
  if (!isPng(bytes, length)) return "not a PNG image";
  z_stream z{};
  // Negative window bits select raw deflate, which fits both kinds of file; the two-byte zlib
  // header of an ordinary PNG is therefore skipped by hand below.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return "cannot inflate the image data";
  std::uint64_t limit = 0, inflated = 0;
  int zlibHeader = 2;  // the iPhone variant (CgBI) has raw deflate data
  bool ended = false;
  std::string problem;
  std::array<Bytef, 16384> scratch;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. The condition makes
  // sure that length and type can be read.
  for (std::size_t at = 8; at + 8 <= length && problem.empty();) {
    std::size_t size = bigEndian32(bytes + at);
    // stb makes room for a chunk's data before it reads it, so a length
    // claimed past the end would get its gigabytes too.
    if (size > length - at - 8) {
      problem = "a chunk at byte " + std::to_string(at) + " claims " + std::to_string(size) + " bytes, " +
                std::to_string(length - at - 8) + " follow";
      break;
    }
    const std::uint8_t* type = bytes + at + 4;
    const std::uint8_t* data = bytes + at + 8;
    // Moves past data and checksum, but never past the end: if only 2 bytes of the checksum are
    // there, 2 are added. `type` and `data` are taken before this because `at` changes here.
    at += 8 + size + std::min<std::size_t>(4, length - at - 8 - size);
    if (std::memcmp(type, "CgBI", 4) == 0) zlibHeader = 0;
    // Fewer than 13 bytes would make pngImageBytes read beyond the chunk's data.
    if (std::memcmp(type, "IHDR", 4) == 0 && size >= 13) limit = pngImageBytes(data);
    if (std::memcmp(type, "IEND", 4) == 0) break;
    // Once the stream has ended, further image data is not inflated, but the walk goes on and
    // still checks the lengths the chunks claim.
    if (std::memcmp(type, "IDAT", 4) != 0 || ended) continue;
    if (limit == 0) break;  // no usable header first: stb refuses the file
    // The zlib header may be split over chunks: a first IDAT of 1 byte uses up 1 and leaves 1 to
    // skip in the next.
    std::size_t skip = std::min<std::size_t>(static_cast<std::size_t>(zlibHeader), size);
    zlibHeader -= static_cast<int>(skip);
    z.next_in = const_cast<Bytef*>(data + skip);
    z.avail_in = static_cast<uInt>(size - skip);
    // Empties one chunk in steps of the scratch size. A full scratch buffer means more output may
    // be waiting, so inflate is called again even when the input is used up.
    for (;;) {
      z.next_out = scratch.data();
      z.avail_out = static_cast<uInt>(scratch.size());
      int result = inflate(&z, Z_NO_FLUSH);
      inflated += scratch.size() - z.avail_out;
      // Tested before the result code, so a stream that ends beyond the limit is refused as well.
      // The count can pass the limit by at most one scratch buffer before the loop stops.
      if (inflated > limit) {
        problem = "image data inflates to more than the " + std::to_string(limit) + " bytes its size takes";
      } else if (result == Z_STREAM_END) {
        ended = true;
      } else if (result != Z_OK && result != Z_BUF_ERROR) {
        problem = std::string("image data is corrupt (") + (z.msg != nullptr ? z.msg : "inflate failed") + ")";
      } else if (z.avail_out != 0) {
        break;  // all of this chunk's data is in; the rest comes with the next one
      }
      if (ended || !problem.empty()) break;
    }
  }
  // The loops above leave by break, not return, so that zlib's state is released here.
  inflateEnd(&z);
  return problem;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(effectiveFormat(format)), mipChain_(mipChain) {
  // Checked before the texel array is allocated from the product of the two.
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize)
    throw std::invalid_argument("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is not in 1.." + std::to_string(kMaxSize));
  width_ = width;
  height_ = height;
  // Opaque white, so that a texture nobody filled still shows where it is drawn.
  texels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
}

Texture2D::~Texture2D() { Render::RenderDevice::DestroyTexture(texture_); }

Color Texture2D::GetPixel(int x, int y) const {
  // Reading outside gives the nearest edge texel, while SetPixel ignores a position outside.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* t = &texels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, t[3] / 255.0f};
}

// Reduces a texel to what the format keeps, so reading it back shows what the device will show.
// For ARGB4444 a channel of 128 becomes (1920 + 127) / 255 = 8, times 17 = 136; RGB24 forces alpha
// to 255.
void Texture2D::Store(std::size_t at, const std::uint8_t rgba[4]) {
  std::uint8_t* t = &texels_[at * 4];
  for (int c = 0; c < 4; ++c) t[c] = format_ == TextureFormat::ARGB4444 ? to4Bits(rgba[c]) : rgba[c];
  if (format_ == TextureFormat::RGB24) t[3] = 255;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  Store(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x), rgba);
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> colors;
  colors.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) colors.push_back(GetPixel(x, y));
  return colors;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
  if (colors.size() != texels_.size() / 4)
    throw std::invalid_argument("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(texels_.size() / 4) + " texels");
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const Color& c = colors[i];
    const std::uint8_t rgba[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    Store(i, rgba);
  }
}

// The input has four bytes per texel whatever the format. Only RGBA32 can be copied as it is; the
// other formats must pass through Store.
void Texture2D::LoadRawTextureData(const std::uint8_t* rgba, std::size_t size) {
  if (size != texels_.size())
    throw std::invalid_argument("Texture2D.LoadRawTextureData: " + std::to_string(size) + " bytes for " +
                                std::to_string(texels_.size() / 4) + " texels");
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(texels_.data(), rgba, size);
    return;
  }
  for (std::size_t i = 0; i < size / 4; ++i) Store(i, rgba + i * 4);
}

void Texture2D::Apply(bool updateMipmaps) {
  // The texels stay in memory, and NativeTexture uploads them once rendering is on.
  if (!GraphicsDevice::active()) return;
  // Declared outside the branch because `data` points into it until the upload is done. Dropping
  // alpha turns 8 bytes for two texels into 6.
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* data = texels_.data();
  if (format_ == TextureFormat::RGB24) {
    rgb.reserve(texels_.size() / 4 * 3);
    for (std::size_t i = 0; i < texels_.size(); i += 4) rgb.insert(rgb.end(), &texels_[i], &texels_[i] + 3);
    data = rgb.data();
  }
  // A new device texture always gets its levels, or it could not be sampled.
  bool live = Render::RenderDevice::IsLive(texture_);
  // With updateMipmaps false a live texture keeps its old smaller levels, while level 0 is
  // replaced.
  bool mipmaps = mipChain_ && (updateMipmaps || !live);
  if (live)
    Render::RenderDevice::UpdateTexture(texture_, width_, height_, pixelFormatOf(format_), data, mipmaps);
  else
    texture_ = Render::RenderDevice::CreateTexture(width_, height_, pixelFormatOf(format_), data, mipmaps);
  // Takes mipChain_, not `mipmaps`: the levels exist even when this call did not refresh them.
  ApplySampling(texture_, mipChain_);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
  int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  // Clipped to what fits right of and above the destination: 10 columns at destX 60 in a texture
  // 64 wide become 4. A negative destination or an empty rest reads nothing.
  int w = std::min(static_cast<int>(source.width), width_ - destX);
  int h = std::min(static_cast<int>(source.height), height_ - destY);
  if (w <= 0 || h <= 0 || destX < 0 || destY < 0) return;
  std::vector<std::uint8_t> read = Render::RenderDevice::ReadPixels(sx, sy, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      Store(static_cast<std::size_t>(destY + y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(destX + x),
            &read[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4]);
}

bool Texture2D::LoadImage(const Reflect::Bytes& png) {
  const auto* bytes = reinterpret_cast<const stbi_uc*>(png.data());
  // stb takes the length as an int.
  int length = static_cast<int>(std::min<std::size_t>(png.size(), INT32_MAX));
  int w = 0, h = 0, channels = 0;
  // Textures are PNG; the image library's other decoders are not for outside bytes.
  if (!isPng(bytes, png.size())) {
    Debug::LogError("Texture2D.LoadImage '" + name() + "': not a PNG image");
    return false;
  }
  // Reads the size without decoding, so that the limits below apply before memory for the pixels
  // is taken.
  if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
    Debug::LogError("Texture2D.LoadImage '" + name() + "': not an image (" + stbi_failure_reason() + ")");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSize || h > kMaxSize) {
    Debug::LogError("Texture2D.LoadImage '" + name() + "': size " + std::to_string(w) + "x" + std::to_string(h) +
                    " is larger than " + std::to_string(kMaxSize));
    return false;
  }
  if (std::string problem = pngDataProblem(bytes, static_cast<std::size_t>(length)); !problem.empty()) {
    Debug::LogError("Texture2D.LoadImage '" + name() + "': " + problem);
    return false;
  }
  // Asks for four channels to suit the texel layout; `channels` still receives the number the file
  // has.
  stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
  if (decoded == nullptr) {
    Debug::LogError("Texture2D.LoadImage '" + name() + "': " + stbi_failure_reason());
    return false;
  }
  // Every failure has returned by now, so a refused image leaves the texture as it was.
  width_ = w;
  height_ = h;
  // Two channels are grey with alpha and four are RGBA; the others have no alpha to keep. The
  // format chosen before is replaced.
  format_ = channels == 4 || channels == 2 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  texels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::size_t row = static_cast<std::size_t>(w) * 4;
  // Row 0 in memory is the bottom one: with h = 3, y = 0 takes decoded row 2.
  for (int y = 0; y < h; ++y)  // PNG rows run top down
    std::copy_n(decoded + static_cast<std::size_t>(h - 1 - y) * row, row, texels_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  stbi_image_free(decoded);
  // The size or format may have changed, so the old device texture goes and Apply creates a new
  // one instead of updating it.
  Render::RenderDevice::DestroyTexture(texture_);
  texture_ = 0;
  Apply();
  return true;
}

Reflect::Bytes Texture2D::EncodeToPNG() const {
  int components = format_ == TextureFormat::RGB24 ? 3 : 4;
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * static_cast<std::size_t>(components));
  // Starts from the last row because PNG wants the top one first, undoing the flip LoadImage
  // makes.
  for (int y = height_ - 1; y >= 0; --y)
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t* t = &texels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
      rows.insert(rows.end(), t, t + components);
    }
  Reflect::Bytes png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        // The callback has to be a plain function pointer and cannot capture, so the output
        // arrives through `context`.
        auto* out = static_cast<Reflect::Bytes*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
      },
      &png, width_, height_, components, rows.data(), width_ * components);
  return png;
}

Render::Id Texture2D::NativeTexture() {
  // Uploads only when no live device texture exists; texels changed since the last upload wait for
  // Apply.
  if (GraphicsDevice::active() && !Render::RenderDevice::IsLive(texture_)) Apply();
  return Render::RenderDevice::IsLive(texture_) ? texture_ : 0;
}

void Texture2D::SamplingChanged() {
  // Without a live texture there is nothing to set; Apply passes the current modes on when it
  // uploads.
  if (Render::RenderDevice::IsLive(texture_)) ApplySampling(texture_, mipChain_);
}

Texture2D* Texture2D::whiteTexture() {
  // Built on the first call and shared by later ones, so a change to its pixels shows wherever it
  // is used.
  static Texture2D* texture = builtin(Color::white(), "white");
  return texture;
}

Texture2D* Texture2D::blackTexture() {
  static Texture2D* texture = builtin(Color::black(), "black");
  return texture;
}

Texture2D* Texture2D::grayTexture() {
  static Texture2D* texture = builtin(Color::gray(), "gray");
  return texture;
}

void Texture2D::Bind(Reflect::ClassBuilder<Texture2D>& b) {
  b.Property("format", &Texture2D::format)
      .Property("mipChain", &Texture2D::mipChain)
      .Method("GetPixel", &Texture2D::GetPixel, {"x", "y"})
      .Method("SetPixel", &Texture2D::SetPixel, {"x", "y", "color"})
      .Method("GetPixels", &Texture2D::GetPixels)
      .Method("SetPixels", &Texture2D::SetPixels, {"colors"})
      .Method("Apply", &Texture2D::Apply, {{"updateMipmaps", true}})
      .Method("ReadPixels", &Texture2D::ReadPixels, {"source", "destX", "destY"})
      .Method("LoadImage", &Texture2D::LoadImage, {"data"})
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
      .StaticProperty("whiteTexture", &Texture2D::whiteTexture)
      .StaticProperty("blackTexture", &Texture2D::blackTexture);
}

}  // namespace Engine
