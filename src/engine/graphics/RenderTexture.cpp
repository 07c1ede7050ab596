/*
 * Makes device targets on demand for textures that are drawn into, tracks the active one and runs
 * the pool of temporaries. A RenderTexture is just a description until NativeTarget makes its
 * device object, and a target that is no longer live is replaced in the same way. GetTemporaryAt
 * hands out pool entries and registers an end-of-frame step, which takes back those still taken
 * and then destroys those idle too long. The pool owns its textures, so takers hold borrowed
 * pointers.
 */
#include "engine/graphics/RenderTexture.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

// Not owned. The destructor of the active texture resets it, so it does not dangle.
RenderTexture* activeTarget = nullptr;

struct Pooled {
  std::unique_ptr<RenderTexture> texture;
  bool taken = false;
  // The place of the latest taker, for the leak warning.
  std::string where;
  long releasedAt = 0;  // the pool's frame count when it was last released
};

struct Pool {
  std::vector<Pooled> entries;
  FrameStep endOfFrame;
  long frames = 0;
};

// Never destroyed: its textures may outlive the render device at exit, and
// then must not reach it.
Pool& pool() {
  static auto* p = new Pool();
  return *p;
}

std::string describe(const RenderTexture& t) {
  return std::to_string(t.width()) + "x" + std::to_string(t.height()) + ", depth " + std::to_string(t.depth()) +
         ", format " + std::to_string(static_cast<int>(t.format())) + ", " + std::to_string(t.antiAliasing()) +
         " sample(s)";
}

// Leaked textures go back to the pool rather than being destroyed. A pointer kept past the end of
// the frame may therefore be handed to another taker, or be destroyed later.
void releaseLeaks(Pool& pool) {
  for (Pooled& p : pool.entries) {
    if (!p.taken) continue;
    p.taken = false;
    p.releasedAt = pool.frames;
    Debug::LogWarning("RenderTexture.GetTemporary: a temporary render texture (" + describe(*p.texture) +
                      ") taken at " + p.where + " was not released by the end of the frame; released now");
  }
}

// Sizes that stopped being asked for (a resized screen) do not stay in the pool.
void dropIdle(Pool& pool) {
  std::erase_if(pool.entries, [&pool](const Pooled& p) {
    // With 15 idle frames, a texture released at count 10 is destroyed in the step that raises the
    // count to 25. Erasing moves entries within the vector, but the textures themselves stay where
    // they are.
    return !p.taken && pool.frames - p.releasedAt >= RenderTexture::kIdleFrames;
  });
}

void endOfFrame() {
  Pool& p = pool();
  // Counted before the other steps. A leak released now is stamped with the new count, so dropIdle
  // sees it as idle for 0 frames and keeps it.
  ++p.frames;
  releaseLeaks(p);
  dropIdle(p);
}

Render::PixelFormat pixelFormatOf(RenderTextureFormat format) {
  return format == RenderTextureFormat::ARGB4444 ? Render::PixelFormat::RGBA4 : Render::PixelFormat::RGBA8;
}

}  // namespace

// Makes no device object, so textures can be constructed while rendering is off.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format, int antiAliasing)
    : depth_(depth), format_(format), antiAliasing_(antiAliasing) {
  std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    throw std::invalid_argument("RenderTexture: size " + size + " is not in 1..8192");
  if (depth != 0 && depth != 16 && depth != 24)
    throw std::invalid_argument("RenderTexture: depth must be 0, 16 or 24 bits, got " + std::to_string(depth));
  if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
    throw std::invalid_argument("RenderTexture: anti-aliasing must be 1, 2, 4 or 8 samples, got " +
                                std::to_string(antiAliasing));
  // Inherited members cannot go in the initialiser list, so they are set here, once the size has
  // passed the checks.
  width_ = width;
  height_ = height;
}

RenderTexture::~RenderTexture() {
  // Drawing goes back to the screen before the target is destroyed.
  if (activeTarget == this) SetActive(nullptr);
  Release();
}

bool RenderTexture::Create() { return NativeTarget() != 0; }

void RenderTexture::Release() {
  Render::RenderDevice::DestroyTarget(target_);
  target_ = 0;
}

bool RenderTexture::IsCreated() const { return Render::RenderDevice::IsLive(target_); }

Render::Id RenderTexture::NativeTarget() {
  if (!GraphicsDevice::active()) return 0;
  if (!Render::RenderDevice::IsLive(target_)) {
    target_ = Render::RenderDevice::CreateTarget(width_, height_, pixelFormatOf(format_), depth_, antiAliasing_);
    // The sampling settings live in this object, so they must be applied to each newly made device
    // texture.
    ApplySampling(Render::RenderDevice::TargetTexture(target_), false);
  }
  return target_;
}

Render::Id RenderTexture::NativeTexture() {
  Render::Id target = NativeTarget();
  return target == 0 ? 0 : Render::RenderDevice::TargetTexture(target);
}

void RenderTexture::SamplingChanged() {
  // Without a live target there is nothing to update; NativeTarget applies the current settings
  // when it makes one.
  if (IsCreated()) ApplySampling(Render::RenderDevice::TargetTexture(target_), false);
}

RenderTexture* RenderTexture::active() { return activeTarget; }

void RenderTexture::SetActive(RenderTexture* target) {
  activeTarget = target;
  // Target 0 is the screen. Making a texture active creates its device target if needed; while
  // rendering is off NativeTarget also gives 0.
  Render::RenderDevice::SetTarget(target == nullptr ? 0 : target->NativeTarget());
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                           int antiAliasing, std::source_location where) {
  // The default argument is evaluated at the call, so the text names the caller's file and line.
  return GetTemporaryAt(width, height, depth, format, antiAliasing,
                        std::string(where.file_name()) + ":" + std::to_string(where.line()));
}

RenderTexture* RenderTexture::GetTemporaryAt(int width, int height, int depth, RenderTextureFormat format,
                                             int antiAliasing, std::string where) {
  Pool& p = pool();
  // Registered on first use, so a program that takes no temporaries has no such step.
  if (!p.endOfFrame.active())
    p.endOfFrame = PlayerLoop::AddStep(FramePhase::EndOfFrame, FrameStepOrder::TemporaryRenderTextures,
                                       "RenderTexture temporaries", &endOfFrame);
  // Resolved before the search, so that requests for Default and for ARGB32 share the same
  // textures.
  if (format == RenderTextureFormat::Default) format = RenderTextureFormat::ARGB32;
  for (Pooled& entry : p.entries) {
    RenderTexture& t = *entry.texture;
    if (!entry.taken && t.width() == width && t.height() == height && t.depth() == depth && t.format() == format &&
        t.antiAliasing() == antiAliasing) {
      entry.taken = true;
      entry.where = std::move(where);
      return &t;
    }
  }
  // Bad arguments throw here, before an entry is added, and leave the pool as it was.
  auto texture = std::make_unique<RenderTexture>(width, height, depth, format, antiAliasing);
  // The number is the pool's size at this moment, so a name can come up again after idle textures
  // were dropped.
  texture->SetName("TempBuffer " + std::to_string(p.entries.size()));
  p.entries.push_back({std::move(texture), true, std::move(where)});
  // The texture is held by pointer, so this address survives later growth of the vector.
  return p.entries.back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (texture == nullptr) return;
  Pool& p = pool();
  for (Pooled& entry : p.entries) {
    if (entry.texture.get() != texture) continue;
    if (!entry.taken) Debug::LogError("RenderTexture.ReleaseTemporary: '" + texture->name() + "' is released already");
    entry.taken = false;
    // The idle time counts from here. A second release is logged but also restarts it.
    entry.releasedAt = p.frames;
    return;
  }
  Debug::LogError("RenderTexture.ReleaseTemporary: '" + texture->name() + "' was not taken with GetTemporary");
}

// Pointers handed out earlier are invalid after this, including those still taken.
void RenderTexture::ReleaseAllTemporary() { pool().entries.clear(); }

int RenderTexture::temporaryCount() { return static_cast<int>(pool().entries.size()); }

void RenderTexture::Bind(Reflect::ClassBuilder<RenderTexture>& b) {
  b.Property("depth", &RenderTexture::depth)
      .Property("format", &RenderTexture::format)
      .Property("antiAliasing", &RenderTexture::antiAliasing)
      .Method("Create", &RenderTexture::Create)
      .Method("Release", &RenderTexture::Release)
      .Method("IsCreated", &RenderTexture::IsCreated)
      .StaticProperty("active", &RenderTexture::active, &RenderTexture::SetActive)
      .StaticMethod(
          "GetTemporary",
          +[](int width, int height, int depth, RenderTextureFormat format, int antiAliasing) {
            // A script call has no C++ source location worth reporting, so a fixed text stands in
            // the leak warning.
            return GetTemporaryAt(width, height, depth, format, antiAliasing, "a script");
          },
          {"width", "height", {"depth", 0}, {"format", RenderTextureFormat::Default}, {"antiAliasing", 1}})
      .StaticMethod("ReleaseTemporary", &RenderTexture::ReleaseTemporary, {"temp"});
}

}  // namespace Engine
