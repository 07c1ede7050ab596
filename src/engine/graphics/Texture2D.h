#pragma once
// A 2D texture from pixels or PNG bytes. The texels live in memory (bottom
// row first, as pixel coordinates run from the bottom-left corner) and reach
// the device on Apply. ARGB4444 keeps 4 bits a channel; on a device without
// it the texture is RGBA32.
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureFormat.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "reflect/Bytes.h"

namespace Engine {

class Texture2D : public Texture {
  REFLECT_CLASS(Texture2D, Texture)
 public:
  // The largest side LoadImage accepts.
  static constexpr int kMaxSize = 8192;

  Texture2D() : Texture2D(2, 2) {}
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
  ~Texture2D() override;

  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }

  // Out-of-range coordinates are clamped.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  std::vector<Color> GetPixels() const;
  // Throws std::invalid_argument unless there is one colour per texel.
  void SetPixels(const std::vector<Color>& colors);
  // RGBA, 4 bytes a texel, bottom row first.
  const std::vector<std::uint8_t>& pixels32() const { return texels_; }
  // Replaces every texel at once from `size` bytes laid out as pixels32();
  // throws std::invalid_argument for another size. Apply sends them on.
  void LoadRawTextureData(const std::uint8_t* rgba, std::size_t size);

  // Sends the texels to the device (mipmaps too when asked and there is a chain).
  void Apply(bool updateMipmaps = true);
  // Reads `source` of the active render target into the texels at (destX, destY).
  void ReadPixels(const Rect& source, int destX, int destY);

  // Replaces size and texels with the PNG's and applies them; false (with an
  // error logged naming the texture) for bytes that are no image.
  bool LoadImage(const Reflect::Bytes& png);
  Reflect::Bytes EncodeToPNG() const;

  Render::Id NativeTexture() override;

  static Texture2D* whiteTexture();
  static Texture2D* blackTexture();
  static Texture2D* grayTexture();

  static void Bind(Reflect::ClassBuilder<Texture2D>& b);

 private:
  void SamplingChanged() override;
  // Stores `rgba` as the format keeps it.
  void Store(std::size_t at, const std::uint8_t rgba[4]);

  TextureFormat format_;
  bool mipChain_;
  std::vector<std::uint8_t> texels_;
  Render::Id texture_ = 0;
};

}  // namespace Engine
