#pragma once
// A view of the scene drawn into the screen or a target texture. The engine's
// world is left-handed (x right, y up, z forward); a camera looks along its
// transform's forward axis. Screen points are pixels from the bottom-left of
// the target, viewport points run 0..1 over the camera's rect, and the z of
// both is the distance in front of the camera.
//
// In the frame's Render phase every enabled camera renders in ascending
// depth: it clears as its flags say, draws the renderers on its culling
// mask's layers (opaque queues up to 2500 front to back, the rest back to
// front, queue by queue; those whose bounds lie outside its frustum are
// skipped), runs its BeforeImageEffects draw lists, passes the
// picture through its image effects, then runs its AfterImageEffects lists on
// the final target.
#include <optional>
#include <utility>
#include <vector>

#include "engine/camera/CameraClearFlags.h"
#include "engine/camera/CameraEvent.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/Ray.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Engine {

class RenderTexture;

class Camera : public Behaviour {
  REFLECT_CLASS(Camera, Behaviour)
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60;  // vertical, in degrees
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  int cullingMask = -1;
  float depth = 0;
  Rect rect{0, 0, 1, 1};  // of the target, 0..1
  // Off: a camera that clears to its colour draws the scene without
  // multisampling, even for a multisampled target (the screen with
  // QualitySettings.antiAliasing), and copies it there. Image effects get
  // the scene with the target's samples while it is on.
  bool allowMSAA = true;

  RenderTexture* targetTexture() const;
  void SetTargetTexture(RenderTexture* texture);
  // The camera's part of its target, in pixels.
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  // Camera space is right-handed, looking down -z, as GL projections expect.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& matrix) { customView_ = matrix; }
  void ResetWorldToCameraMatrix() { customView_.reset(); }
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& matrix) { customProjection_ = matrix; }
  void ResetProjectionMatrix() { customProjection_.reset(); }

  Vector3 WorldToViewportPoint(const Vector3& position) const;
  Vector3 WorldToScreenPoint(const Vector3& position) const;
  Vector3 ViewportToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToWorldPoint(const Vector3& position) const;
  Vector3 ScreenToViewportPoint(const Vector3& position) const;
  Vector3 ViewportToScreenPoint(const Vector3& position) const;
  Ray ViewportPointToRay(const Vector3& position) const;
  Ray ScreenPointToRay(const Vector3& position) const;

  void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
  void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
  void RemoveAllCommandBuffers() { buffers_.clear(); }
  int commandBufferCount() const { return static_cast<int>(buffers_.size()); }

  // Renders this camera now, enabled or not.
  void Render();

  // The first enabled camera tagged "MainCamera"; null when there is none.
  static Camera* main();
  // The camera rendering now; null outside a camera's rendering.
  static Camera* current();
  // The enabled cameras of active objects, by ascending depth.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount();
  // What the frame's Render phase does; the renderers' visibility notices
  // follow the last camera.
  static void RenderAll();

  static void Bind(Reflect::ClassBuilder<Camera>& b);

 private:
  // The target's size: the target texture's, else the screen's.
  std::pair<int, int> targetSize() const;
  // Makes `target` active with the camera's part of it as the viewport.
  void SetViewport(RenderTexture* target) const;
  bool coversTarget() const;
  // Where a viewport point lies in camera space.
  Vector3 ViewportToCameraSpace(const Vector3& position) const;
  void ClearTarget(bool wholeTarget);
  void SetShaderGlobals(const Matrix4x4& view, const Matrix4x4& projection) const;
  void DrawRenderers(const Matrix4x4& worldToClip) const;
  void RunCommandBuffers(CameraEvent event, RenderTexture* target, const Matrix4x4& worldToClip) const;
  // Runs the enabled image effects from `source` into `target`.
  void ApplyImageEffects(RenderTexture* source, RenderTexture* target);
  // Draws a temporary over the camera's part of `target`, and releases it.
  void CopyToViewport(RenderTexture* source, RenderTexture* target);

  Reflect::Handle<RenderTexture> target_;
  std::optional<Matrix4x4> customView_;
  std::optional<Matrix4x4> customProjection_;
  std::vector<std::pair<CameraEvent, Reflect::Ref<CommandBuffer>>> buffers_;
};

}  // namespace Engine
