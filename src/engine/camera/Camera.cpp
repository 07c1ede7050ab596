/*
 * Renders the scene through each enabled camera and converts points between world, viewport and
 * screen. RenderAll sorts the cameras by depth and calls Render, which clears, sets the shader
 * globals, draws the visible renderers, and runs command buffers and image effects. The scene goes
 * straight to the target, or through a temporary texture when effects or a different sample count
 * ask for it. All conversions build on pixelRect and the view and projection matrices, so custom
 * matrices apply to them as well as to drawing. Cameras enter a shared list when constructed and
 * leave it when destroyed.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/ImageEffect.h"
#include "engine/camera/Light.h"
#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSettings.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Guard.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
namespace {

// Inside Camera's members `Render` names Camera::Render.
using Device = Render::RenderDevice;

// Queues up to this one are sorted front to back, those above it back to front.
constexpr int kLastOpaqueQueue = 2500;

// Never freed, so a camera destroyed while the program exits can still take itself off the list.
std::vector<Camera*>& cameras() {
  static auto* list = new std::vector<Camera*>();
  return *list;
}

// The enabled cameras of active objects, by ascending depth and, among
// equals, in the order they were made, into `out`. Each goes in after the
// cameras of its depth: unlike std::stable_sort, this needs no buffer.
void CollectCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : cameras()) {
    if (c->gameObject() == nullptr || !c->isActiveAndEnabled()) continue;
    // upper_bound finds the place behind equal depths: cameras made with depths 1, 0, 1 come out
    // as second, first, third.
    auto after = std::upper_bound(out.begin(), out.end(), c->depth,
                                  [](float depth, const Camera* other) { return depth < other->depth; });
    out.insert(after, c);
  }
}

// The camera whose Render is running, or null outside rendering.
Camera*& currentCamera() {
  static Camera* camera = nullptr;
  return camera;
}

// glClear and framebuffer blits ignore the viewport, so a camera that covers
// part of its target clears by drawing a quad at the far plane (pass 0 colour
// and depth, pass 1 depth only) and puts its image effects' result into its
// part with a textured quad (pass 2).
const char* kClearShader = R"({"name": "Hidden/CameraClear",
  "properties": [{"name": "_Color", "type": "Color", "default": [0, 0, 0, 0]}],
  "passes": [
    {"name": "COLOR", "zTest": "Always", "cull": "Off",
     "vertex": ["#version 300 es", "in vec3 a_position;",
                "void main() { gl_Position = vec4(a_position.xy * 2.0, 1.0, 1.0); }"],
     "fragment": ["#version 300 es", "precision mediump float;", "uniform vec4 _Color;", "out vec4 fragColor;",
                  "void main() { fragColor = _Color; gl_FragDepth = 1.0; }"]},
    {"name": "DEPTH", "zTest": "Always", "cull": "Off", "blend": ["Zero", "One"],
     "vertex": ["#version 300 es", "in vec3 a_position;",
                "void main() { gl_Position = vec4(a_position.xy * 2.0, 1.0, 1.0); }"],
     "fragment": ["#version 300 es", "precision mediump float;", "out vec4 fragColor;",
                  "void main() { fragColor = vec4(0.0); gl_FragDepth = 1.0; }"]},
    {"name": "COPY", "zTest": "Always", "zWrite": false, "cull": "Off",
     "vertex": ["#version 300 es", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
                "void main() { uv = a_uv; gl_Position = vec4(a_position.xy * 2.0, 0.0, 1.0); }"],
     "fragment": ["#version 300 es", "precision mediump float;", "uniform sampler2D _MainTex;", "in vec2 uv;",
                  "out vec4 fragColor;", "void main() { fragColor = texture(_MainTex, uv); }"]}
  ]})";

// One material for all cameras, made on first use and kept for the whole run. Its colour and
// texture are left from the last use, so callers set what their pass needs just before drawing.
Material& viewportMaterial() {
  static Shader* shader = Shader::Parse(kClearShader, "Hidden/CameraClear").release();
  static auto* material = new Material(shader);
  return *material;
}

// Fills whatever viewport is set at the moment, so the viewport must be set first. Nothing is
// drawn if the pass cannot be set.
void drawViewportQuad(int pass) {
  if (viewportMaterial().SetPass(pass, Matrix4x4(1)))
    Device::DrawMesh(Mesh::Primitive(PrimitiveType::Quad)->NativeMesh());
}

// One material pass of a renderer, as the camera sorts them.
struct DrawItem {
  Renderer* renderer;
  Material* material;
  int queue;
  float distance;
};

// Opaque surfaces go nearest first, so that the depth test can reject what they hide. Later queues
// go farthest first, because blending needs what lies behind to be drawn already.
bool drawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.queue != b.queue) return a.queue < b.queue;
  if (a.queue <= kLastOpaqueQueue) return a.distance < b.distance;
  return a.distance > b.distance;
}

// Whether some of the box may lie in the clip volume: false only when all
// its corners are outside one plane of it, so a box crossing the camera's
// plane counts as inside.
bool inFrustum(const Matrix4x4& worldToClip, const Bounds& box) {
  glm::vec4 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs: i = 5 gives the corner (1, -1, 1).
    Vector3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    corners[i] = worldToClip * glm::vec4(box.center + box.extents * sign, 1);
  }
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      bool allOutside = true;
      // Compares with w instead of dividing by it, so corners behind the camera, where w is
      // negative, do not flip to the other side.
      for (const glm::vec4& c : corners) allOutside = allOutside && side * c[axis] > c.w;
      if (allOutside) return false;
    }
  return true;
}

Vector3 project(const Matrix4x4& m, const Vector3& p) {
  glm::vec4 c = m * glm::vec4(p, 1);
  return Vector3(c) / c.w;
}

}  // namespace

Camera::Camera() { cameras().push_back(this); }

Camera::~Camera() {
  std::erase(cameras(), this);
  // Keeps current from pointing at a destroyed camera.
  if (currentCamera() == this) currentCamera() = nullptr;
}

RenderTexture* Camera::targetTexture() const { return target_.Get(); }
void Camera::SetTargetTexture(RenderTexture* texture) { target_ = texture; }

// The size comes from the target texture if there is one, then from the open device, and otherwise
// from Screen.
std::pair<int, int> Camera::targetSize() const {
  if (RenderTexture* t = targetTexture()) return {t->width(), t->height()};
  if (Device::IsOpen()) return {Device::ScreenWidth(), Device::ScreenHeight()};
  return {Screen::width(), Screen::height()};
}

// Clamps the edges rather than the size, so a part hanging over the target is cut off: on a target
// 800 wide, x 0.5 with width 1 gives x 400 and width 400. A rect wholly outside gets size 0, and
// Render then draws nothing.
Rect Camera::pixelRect() const {
  auto [w, h] = targetSize();
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect.yMax(), 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// A rect without height gives 1, which keeps the projection free of a division by 0.
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

// A matrix set by hand wins over the transform. The transform's scale is left out, so a scaled
// parent does not distort the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
  if (customView_) return *customView_;
  const Transform* t = transform();
  Matrix4x4 cameraToWorld = t == nullptr ? Matrix4x4(1)
                                         : Matrix4x4Math::TRS(t->position(), t->rotation(), Vector3(1));
  // The engine looks along +z, while OpenAL's graphics counterpart, OpenGL, looks along -z in
  // camera space; the flip makes a point 5 ahead of the camera land at z = -5.
  return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return *customProjection_;
  if (!orthographic) return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
  // orthographicSize is half the height: 5 with an aspect of 2 shows 20 by 10 units.
  float h = orthographicSize, w = orthographicSize * aspect();
  return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

// x and y run from 0 to 1 across the camera's rect. z is the distance in front of the camera in
// view units, not a depth buffer value, and is negative behind it. ViewportToWorldPoint expects
// the same z, so the two undo each other.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
  Matrix4x4 view = worldToCameraMatrix();
  Vector3 ndc = project(projectionMatrix() * view, position);
  float distance = -(view * glm::vec4(position, 1)).z;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// A rect without width or height gives 0 for that coordinate instead of dividing by 0.
Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToCameraSpace(const Vector3& v) const {
  // The line through the near and far points of the viewport point, at the
  // asked distance: right for any projection, set or computed.
  Matrix4x4 inverse = glm::inverse(projectionMatrix());
  float x = v.x * 2 - 1, y = v.y * 2 - 1;
  Vector3 nearPoint = project(inverse, {x, y, -1}), farPoint = project(inverse, {x, y, 1});
  float span = nearPoint.z - farPoint.z;
  // Camera space has z = -distance. With planes at 1 and 101, a distance of 51 gives t = (-51 + 1)
  // / (-101 + 1) = 0.5, halfway along the line. If both points have the same z, the near point is
  // returned.
  float t = span != 0 ? (-v.z - nearPoint.z) / (farPoint.z - nearPoint.z) : 0;
  return nearPoint + (farPoint - nearPoint) * t;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
  return project(glm::inverse(worldToCameraMatrix()), ViewportToCameraSpace(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// Starts on the near plane, not at the camera, and ignores position.z. Taking the direction from
// two points suits both projections: rays fan out in perspective and run parallel in orthographic.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
  Vector3 from = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
  Vector3 to = ViewportToWorldPoint({position.x, position.y, farClipPlane});
  return {from, glm::normalize(to - from)};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
  return ViewportPointToRay(ScreenToViewportPoint(position));
}

// Null is ignored. Buffers of one event run in the order they were added, and one added twice runs
// twice.
void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
  if (buffer != nullptr) buffers_.emplace_back(event, Reflect::Ref<CommandBuffer>(buffer));
}

// Removes every entry of this buffer at this event; its entries at other events stay.
void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
  std::erase_if(buffers_, [&](const auto& entry) { return entry.first == event && entry.second.Get() == buffer; });
}

// Nothing leaves the target as it is, SolidColor clears colour and depth, and any other flag
// clears depth only. When the camera covers just a part, the quad stays within the viewport that
// Render has set.
void Camera::ClearTarget(bool wholeTarget) {
  if (clearFlags == CameraClearFlags::Nothing) return;
  bool color = clearFlags == CameraClearFlags::SolidColor;
  if (wholeTarget) return GL::Clear(true, color, backgroundColor);
  viewportMaterial().SetColor(backgroundColor);
  drawViewportQuad(color ? 0 : 1);
}

// Must run before the renderers draw, since their shaders read these values; each camera
// overwrites those of the one before.
void Camera::SetShaderGlobals(const Matrix4x4& view, const Matrix4x4& projection) const {
  Shader::SetGlobalMatrix("MATRIX_V", view);
  Shader::SetGlobalMatrix("MATRIX_P", projection);
  Shader::SetGlobalMatrix("MATRIX_VP", projection * view);
  Vector3 eye = transform() != nullptr ? transform()->position() : Vector3(0);
  Shader::SetGlobalVector("_WorldSpaceCameraPos", Vector4(eye, 1));
  Light* light = Light::main();
  // Points from the surface towards the light, so it is the reverse of the light's forward; w = 0
  // marks a direction rather than a position. Without a light the direction is up and the colour
  // black, so the light adds nothing.
  Vector3 towardsLight = light != nullptr ? -light->transform()->forward() : Vector3(0, 1, 0);
  Color lightColor = light != nullptr ? light->color * light->intensity : Color(0, 0, 0, 1);
  Shader::SetGlobalVector("_WorldSpaceLightPos0", Vector4(towardsLight, 0));
  Shader::SetGlobalColor("_LightColor0", lightColor);
  Scene* scene = SceneManager::GetActiveScene();
  SceneSettings defaults;
  const SceneSettings& s = scene != nullptr ? scene->settings() : defaults;
  Shader::SetGlobalColor("_AmbientColor", s.ambientLight);
  Shader::SetGlobalColor("_FogColor", s.fogColor);
  bool linearFog = s.fog && s.fogMode == FogMode::Linear;
  // x and y hold the start and end distance. z is 1 only for linear fog that is switched on, so
  // other fog modes reach the shaders as off.
  Shader::SetGlobalVector("_FogParams", Vector4(s.fogStartDistance, s.fogEndDistance, linearFog ? 1 : 0, 0));
}

void Camera::DrawRenderers(const Matrix4x4& worldToClip) const {
  Vector3 eye = transform() != nullptr ? transform()->position() : Vector3(0);
  std::vector<DrawItem> items;
  for (Renderer* r : Renderer::all()) {
    GameObject* g = r->gameObject();
    // The shift binds tighter than &, so this tests the mask's bit for the object's layer: layer 3
    // needs bit value 8.
    if (g == nullptr || !r->isActiveAndEnabled() || (cullingMask >> g->layer() & 1) == 0) continue;
    if (!inFrustum(worldToClip, r->bounds())) continue;
    // Comes before the material check, so a renderer in view counts as seen even when it has
    // nothing to draw with.
    r->MarkSeen();
    Material* m = r->drawMaterial();
    if (m == nullptr) continue;
    Vector3 d = r->transform()->position() - eye;
    items.push_back({r, m, m->renderQueue(), glm::dot(d, d)});
  }
  // A stable sort keeps renderers with equal queue and distance in the order of Renderer::all(),
  // so they do not swap places between frames.
  std::stable_sort(items.begin(), items.end(), drawsBefore);
  for (const DrawItem& item : items)
    for (int pass = 0; pass < item.material->passCount(); ++pass) item.renderer->Draw(item.material, pass, worldToClip);
}

void Camera::RunCommandBuffers(CameraEvent event, RenderTexture* target, const Matrix4x4& worldToClip) const {
  for (const auto& [at, buffer] : buffers_) {
    if (at != event) continue;
    CommandBuffer::Run run;
    run.cameraTarget = target;
    run.worldToClip = worldToClip;
    // The camera's own target is limited to its rect, while a temporary is only as large as the
    // rect and is used whole. This is done again for every buffer, so each starts from the
    // camera's target whatever the one before left active.
    if (target == targetTexture()) SetViewport(target);
    else RenderTexture::SetActive(target);
    buffer->Execute(run);
  }
}

void Camera::SetViewport(RenderTexture* target) const {
  RenderTexture::SetActive(target);
  Rect area = pixelRect();
  Device::SetViewport(static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                      static_cast<int>(area.height));
}

// Exact comparison works here: a full rect clamps to exactly 0 and 1, and multiplying by 1 gives
// the size itself.
bool Camera::coversTarget() const {
  auto [w, h] = targetSize();
  Rect area = pixelRect();
  return area.x == 0 && area.y == 0 && area.width == w && area.height == h;
}

// Runs the enabled effects as a chain, each reading the result of the one before, and releases
// source on the way, so the caller must not use it afterwards. Two effects on a full-size camera
// go from source to a temporary to target.
void Camera::ApplyImageEffects(RenderTexture* source, RenderTexture* target) {
  std::vector<ImageEffect*> effects;
  for (ImageEffect* e : gameObject()->GetComponents<ImageEffect>())
    if (e->isActiveAndEnabled()) effects.push_back(e);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    // The last effect may write to the target directly only if the camera fills it. Otherwise it
    // writes to a temporary too, and CopyToViewport puts that into the camera's part.
    bool last = i + 1 == effects.size() && coversTarget();
    RenderTexture* destination =
        last ? target : RenderTexture::GetTemporaryAt(source->width(), source->height(), 0, source->format(), 1,
                                                      "image effect of camera '" + name() + "'");
    Guard([&] { effects[i]->OnRenderImage(source, destination); });
    RenderTexture::ReleaseTemporary(source);
    source = destination;
  }
  // The two are equal only if the last effect wrote to the target, which must not be released as a
  // temporary.
  if (source != target) CopyToViewport(source, target);
}

void Camera::CopyToViewport(RenderTexture* source, RenderTexture* target) {
  SetViewport(target);
  viewportMaterial().SetMainTexture(source);
  drawViewportQuad(2);
  // The shared material lets go of the texture before it returns to the pool, so no later pass
  // holds on to it.
  viewportMaterial().SetMainTexture(nullptr);
  RenderTexture::ReleaseTemporary(source);
}

// Can be called directly for one camera: it does not ask whether the camera is enabled, as that
// check is made in CollectCameras. A rect under one pixel in either direction draws nothing.
void Camera::Render() {
  Rect area = pixelRect();
  if (!Device::IsOpen() || gameObject() == nullptr || area.width < 1 || area.height < 1) return;
  // Restored at the end, so a Render called from inside another one gives current back to the
  // outer camera.
  Camera* previous = std::exchange(currentCamera(), this);
  RenderTexture* target = targetTexture();
  bool effects = false;
  for (ImageEffect* e : gameObject()->GetComponents<ImageEffect>()) effects = effects || e->isActiveAndEnabled();
  int targetSamples = target != nullptr ? target->antiAliasing() : Device::ScreenSamples();
  int samples = allowMSAA ? targetSamples : 1;
  // A differing sample count alone uses a temporary only with SolidColor: the other clear flags
  // keep the colours already in the target, which a new texture would not have.
  bool throughTemporary = effects || (samples != targetSamples && clearFlags == CameraClearFlags::SolidColor);
  RenderTexture* sceneTarget = target;
  if (throughTemporary)
    sceneTarget = RenderTexture::GetTemporaryAt(static_cast<int>(area.width), static_cast<int>(area.height), 24,
                                                RenderTextureFormat::Default, samples, "camera '" + name() + "'");
  if (throughTemporary) RenderTexture::SetActive(sceneTarget);
  else SetViewport(target);
  // A temporary has exactly the size of the camera's rect, so it is cleared whole even when the
  // camera covers only part of its target.
  ClearTarget(throughTemporary || coversTarget());
  Matrix4x4 view = worldToCameraMatrix(), projection = projectionMatrix();
  SetShaderGlobals(view, projection);
  Matrix4x4 worldToClip = projection * view;
  DrawRenderers(worldToClip);
  // These buffers draw into the scene's texture, so image effects process their output; those run
  // after the effects draw on the finished picture.
  RunCommandBuffers(CameraEvent::BeforeImageEffects, sceneTarget, worldToClip);
  if (effects) ApplyImageEffects(sceneTarget, target);
  else if (throughTemporary) CopyToViewport(sceneTarget, target);
  RunCommandBuffers(CameraEvent::AfterImageEffects, target, worldToClip);
  currentCamera() = previous;
}

Camera* Camera::main() {
  // The lowest depth wins and, among equals, the first made, as in allCameras.
  Camera* found = nullptr;
  // Finds the camera in one pass without building the sorted list. The strict comparison keeps the
  // first made among equal depths.
  for (Camera* c : cameras())
    if (c->gameObject() != nullptr && c->isActiveAndEnabled() && c->CompareTag("MainCamera") &&
        (found == nullptr || c->depth < found->depth))
      found = c;
  return found;
}

Camera* Camera::current() { return currentCamera(); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  CollectCameras(out);
  return out;
}

int Camera::allCamerasCount() {
  return static_cast<int>(std::count_if(cameras().begin(), cameras().end(), [](const Camera* c) {
    return c->gameObject() != nullptr && c->isActiveAndEnabled();
  }));
}

void Camera::RenderAll() {
  // The list is kept from frame to frame; a call from inside rendering finds it taken and makes its own.
  static auto* spare = new std::vector<Camera*>();
  // Moving the vector out leaves the shared one empty, which is what a nested call then finds. The
  // order is fixed before the first camera renders, so a depth changed during rendering counts
  // from the next call.
  std::vector<Camera*> order = std::move(*spare);
  CollectCameras(order);
  for (Camera* c : order) c->Render();
  order.clear();
  *spare = std::move(order);
  RenderTexture::SetActive(nullptr);
  // Sent after the last camera, because any of them may have marked a renderer as seen.
  Renderer::SendVisibilityNotices();
}

// Properties given only a getter, such as pixelRect and aspect, have no setter here. The two
// matrices have both, and their Reset methods are bound beside them.
void Camera::Bind(Reflect::ClassBuilder<Camera>& b) {
  b.Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("allowMSAA", &Camera::allowMSAA)
      .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture)
      .Property("pixelRect", &Camera::pixelRect)
      .Property("pixelWidth", &Camera::pixelWidth)
      .Property("pixelHeight", &Camera::pixelHeight)
      .Property("aspect", &Camera::aspect)
      .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix, &Camera::SetWorldToCameraMatrix)
      .Property("projectionMatrix", &Camera::projectionMatrix, &Camera::SetProjectionMatrix)
      .Property("commandBufferCount", &Camera::commandBufferCount)
      .Method("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix)
      .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix)
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint, {"position"})
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint, {"position"})
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint, {"position"})
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint, {"position"})
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint, {"position"})
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint, {"position"})
      .Method("ViewportPointToRay", &Camera::ViewportPointToRay, {"position"})
      .Method("ScreenPointToRay", &Camera::ScreenPointToRay, {"position"})
      .Method("AddCommandBuffer", &Camera::AddCommandBuffer, {"evt", "buffer"})
      .Method("RemoveCommandBuffer", &Camera::RemoveCommandBuffer, {"evt", "buffer"})
      .Method("RemoveAllCommandBuffers", &Camera::RemoveAllCommandBuffers)
      .Method("Render", &Camera::Render)
      .StaticProperty("main", &Camera::main)
      .StaticProperty("current", &Camera::current)
      .StaticProperty("allCameras", &Camera::allCameras)
      .StaticProperty("allCamerasCount", &Camera::allCamerasCount);
}

}  // namespace Engine
