#include "engine/video/VideoPicture.h"

#include "engine/decode/VideoFrame.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/render/PixelFormat.h"

namespace Engine {
namespace {

// Rows of a plane are stored as they come, the top row as the texture's row
// 0, so the picture's bottom row (where the target starts) is read from the
// plane's last one. Samples are fetched, never filtered: four share a texel.
const char* kPictureShader = R"({"name": "Hidden/VideoPicture",
  "properties": [{"name": "_MainTex", "type": "Texture", "default": "black"},
                 {"name": "_UTex", "type": "Texture", "default": "gray"},
                 {"name": "_VTex", "type": "Texture", "default": "gray"},
                 {"name": "_PictureSize", "type": "Vector", "default": [1, 1, 0, 0]}],
  "passes": [
    {"name": "YUV", "zTest": "Always", "zWrite": false, "cull": "Off",
     "vertex": ["#version 300 es", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
                "void main() { uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }"],
     "fragment": ["#version 300 es", "precision highp float;", "precision highp int;",
                  "uniform sampler2D _MainTex;", "uniform sampler2D _UTex;", "uniform sampler2D _VTex;",
                  "uniform vec4 _PictureSize;", "in vec2 uv;", "out vec4 fragColor;",
                  "float planeAt(sampler2D plane, ivec2 at) {",
                  "  vec4 four = texelFetch(plane, ivec2(at.x / 4, at.y), 0);",
                  "  int i = at.x % 4;",
                  "  return i == 0 ? four.r : i == 1 ? four.g : i == 2 ? four.b : four.a;",
                  "}",
                  "void main() {",
                  "  ivec2 size = ivec2(_PictureSize.xy);",
                  "  ivec2 at = clamp(ivec2(floor(uv * _PictureSize.xy)), ivec2(0), size - 1);",
                  "  at.y = size.y - 1 - at.y;",
                  "  float y = 1.164384 * (planeAt(_MainTex, at) - 0.062745);",
                  "  float u = planeAt(_UTex, at / 2) - 0.501961;",
                  "  float v = planeAt(_VTex, at / 2) - 0.501961;",
                  "  fragColor = clamp(vec4(y + 1.596027 * v, y - 0.391762 * u - 0.812968 * v, y + 2.017232 * u, 1.0),",
                  "                    0.0, 1.0);",
                  "}"]}
  ]})";

Shader* pictureShader() {
  static Shader* shader = Shader::Parse(kPictureShader, "Hidden/VideoPicture").release();
  return shader;
}

}  // namespace

// One plane as a device texture, four samples to a texel. Each picture gets
// a new device texture, sent straight from the decoder's memory: replacing
// the texels of one that a draw not yet finished reads would wait for that
// draw, and the old one is freed by the device once that draw is done.
class VideoPicture::Plane final : public Texture {
 public:
  ~Plane() override { Render::RenderDevice::DestroyTexture(texture_); }

  void Upload(const std::uint8_t* samples, int stride, int rows) {
    Render::RenderDevice::DestroyTexture(texture_);
    width_ = stride / 4;
    height_ = rows;
    texture_ = Render::RenderDevice::CreateTexture(width_, height_, Render::PixelFormat::RGBA8, samples, false);
    ApplySampling(texture_, false);
  }

  Render::Id NativeTexture() override { return Render::RenderDevice::IsLive(texture_) ? texture_ : 0; }

 private:
  Render::Id texture_ = 0;
};

VideoPicture::VideoPicture(int width, int height)
    : width_(width),
      height_(height),
      texture_(std::make_unique<RenderTexture>(width, height, 0)),
      material_(std::make_unique<Material>(pictureShader())) {
  for (auto& plane : planes_) plane = std::make_unique<Plane>();
  material_->SetVector("_PictureSize", Vector4(static_cast<float>(width), static_cast<float>(height), 0, 0));
}

VideoPicture::~VideoPicture() = default;

bool VideoPicture::Draw(const Decode::VideoFrame& frame) {
  if (!frame.hasPlanes() || frame.width != width_ || frame.height != height_) return false;
  const int rows[3] = {height_, (height_ + 1) / 2, (height_ + 1) / 2};
  for (int i = 0; i < 3; ++i) planes_[i]->Upload(frame.planes[i], frame.strides[i], rows[i]);
  material_->SetTexture("_UTex", planes_[1].get());
  material_->SetTexture("_VTex", planes_[2].get());
  RenderTexture* before = RenderTexture::active();
  Graphics::Blit(planes_[0].get(), texture_.get(), material_.get(), 0);
  RenderTexture::SetActive(before);
  return true;
}

}  // namespace Engine
