#pragma once
// The player's picture drawn on the device: a decoder's Y, U and V planes go
// up as they are, four samples to an RGBA texel, and a shader turns them
// into colours (BT.601, video range) in a render texture of the video's size.
// Costs the main thread an upload of less than half the bytes of an RGBA
// picture and one quad, and no thread a conversion on the CPU.
#include <memory>

namespace Engine::Decode {
struct VideoFrame;
}  // namespace Engine::Decode

namespace Engine {

class Material;
class RenderTexture;

class VideoPicture {
 public:
  VideoPicture(int width, int height);
  ~VideoPicture();
  VideoPicture(const VideoPicture&) = delete;
  VideoPicture& operator=(const VideoPicture&) = delete;

  RenderTexture* texture() const { return texture_.get(); }
  // Draws a frame with planes of this picture's size; false for another.
  // Leaves the render target as it found it.
  bool Draw(const Decode::VideoFrame& frame);

 private:
  class Plane;

  int width_, height_;
  std::unique_ptr<RenderTexture> texture_;
  std::unique_ptr<Plane> planes_[3];
  std::unique_ptr<Material> material_;
};

}  // namespace Engine
