#pragma once
// A texture that is drawn into: size, depth bits (0, 16, 24), colour format and
// anti-aliasing samples, fixed once it is created. RenderTexture::active is
// where drawing goes (null: the screen).
//
// Temporary render textures come from a pool that hands out a released one of
// the same size, format, depth and samples before it makes a new one. One
// still taken when the frame ends is released then, and logged as a leak with
// the place that took it. One released and not taken again for kIdleFrames
// frames is destroyed.
#include <source_location>
#include <string>

#include "engine/graphics/RenderTextureFormat.h"
#include "engine/graphics/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
  REFLECT_CLASS(RenderTexture, Texture)
 public:
  static constexpr long kIdleFrames = 15;

  RenderTexture() : RenderTexture(256, 256, 0) {}
  // Throws std::invalid_argument for a size, depth or sample count it cannot have.
  RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                int antiAliasing = 1);
  ~RenderTexture() override;

  int depth() const { return depth_; }
  RenderTextureFormat format() const { return format_; }
  int antiAliasing() const { return antiAliasing_; }

  // Makes the device target now; false while rendering is off.
  bool Create();
  // Frees the device target; it is made again when next used.
  void Release();
  bool IsCreated() const;

  // The device target (made on first use); 0 while rendering is off.
  Render::Id NativeTarget();
  Render::Id NativeTexture() override;

  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default, int antiAliasing = 1,
                                     std::source_location where = std::source_location::current());
  // The place a script took it from, or any text that names the taker.
  static RenderTexture* GetTemporaryAt(int width, int height, int depth, RenderTextureFormat format, int antiAliasing,
                                       std::string where);
  // A texture not taken from the pool (or released already) is refused with an error.
  static void ReleaseTemporary(RenderTexture* texture);
  // Destroys every pooled texture, taken or not (rendering stops).
  static void ReleaseAllTemporary();
  // How many textures the pool holds, taken or free.
  static int temporaryCount();

  static void Bind(Reflect::ClassBuilder<RenderTexture>& b);

 private:
  void SamplingChanged() override;

  int depth_ = 0;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  int antiAliasing_ = 1;
  Render::Id target_ = 0;
};

}  // namespace Engine
