/*
 * Keeps the list of renderers, draws one with a given material and tells scripts when their object
 * comes into or goes out of view. Visibility works by comparison: seen_ holds what was noted since
 * the last round, visible_ what scripts were last told, and SendVisibilityNotices reports the
 * difference. Destroying queues a last notice for a renderer that goes away while visible.
 */
#include "engine/camera/Renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "engine/render/RenderDevice.h"

namespace Engine {
namespace {

std::vector<Renderer*>& renderers() {
  // Never freed, so renderers destroyed during program exit can still remove themselves.
  static auto* list = new std::vector<Renderer*>();
  return *list;
}

struct VisibilityChange {
  Reflect::Handle<GameObject> object;
  bool visible;
};

// Changes of renderers destroyed while visible, told with the next notices.
std::vector<VisibilityChange>& lostRenderers() {
  static auto* list = new std::vector<VisibilityChange>();
  return *list;
}

}  // namespace

Renderer::Renderer() { renderers().push_back(this); }

Renderer::~Renderer() { std::erase(renderers(), this); }

const std::vector<Renderer*>& Renderer::all() { return renderers(); }

Material* Renderer::sharedMaterial() const { return shared_.Get(); }

void Renderer::SetSharedMaterial(Material* material) {
  shared_ = material;
  // Assigning the renderer's own instance back keeps it; dropping it then would leave shared_
  // referring to a deleted material.
  if (instance_ != nullptr && material != instance_.get()) instance_.reset();
}

Material* Renderer::material() const {
  if (instance_ != nullptr) return instance_.get();
  Material* shared = shared_.Get();
  if (shared == nullptr) return nullptr;
  // The first call copies the shared material, so changes made through the result stay with this
  // renderer. shared_ is then pointed at the copy, and later calls return the same one.
  instance_ = std::make_unique<Material>(*shared);
  instance_->SetName(shared->name() + " (Instance)");
  shared_ = instance_.get();
  return instance_.get();
}

void Renderer::SetMaterial(Material* material) {
  instance_.reset();
  shared_ = material;
}

// Returns true only when the mesh was really submitted; a missing material, a missing mesh or a
// failed pass gives false.
bool Renderer::Draw(Material* material, int pass, const Matrix4x4& worldToClip) {
  if (material == nullptr) return false;
  Render::Id mesh = 0;
  try {
    mesh = NativeMesh();
  } catch (const std::invalid_argument& e) {
    // A mesh that cannot be made ready is logged and skipped, so one bad mesh does not stop the
    // caller's other draws.
    Debug::LogError(std::string("Renderer '") + name() + "': " + e.what());
    return false;
  }
  if (mesh == 0) return false;
  Matrix4x4 objectToWorld = transform()->localToWorldMatrix();
  Shader::SetGlobalMatrix("MATRIX_M", objectToWorld);
  // The product applies objectToWorld first, then worldToClip, taking vertices straight from
  // object space to clip space.
  if (!material->SetPass(pass, worldToClip * objectToWorld)) return false;
  Render::RenderDevice::DrawMesh(mesh);
  return true;
}

void Renderer::Destroying() {
  // The object may outlive this component, and its other behaviours still have to hear that it
  // went out of view.
  if (visible_ && gameObject() != nullptr) lostRenderers().push_back({Reflect::Handle<GameObject>(gameObject()), false});
  visible_ = false;
}

void Renderer::SendVisibilityNotices() {
  // Gathered first: a notice may add, destroy or move renderers.
  std::vector<VisibilityChange> changes = std::move(lostRenderers());
  lostRenderers().clear();
  for (Renderer* r : renderers()) {
    bool visible = r->seen_ && r->gameObject() != nullptr && r->isActiveAndEnabled();
    // Used up here, so a renderer has to be marked again before the next round to stay visible.
    r->seen_ = false;
    // Only changes are told: seen in two rounds running gives one notice, not two.
    if (visible == r->visible_) continue;
    r->visible_ = visible;
    if (r->gameObject() != nullptr) changes.push_back({Reflect::Handle<GameObject>(r->gameObject()), visible});
  }
  for (const VisibilityChange& change : changes) {
    GameObject* object = change.object.Get();
    if (object == nullptr) continue;
    // Held as handles because one behaviour's notice may destroy another that is still waiting;
    // each is checked again just before its call.
    std::vector<Reflect::Handle<MonoBehaviour>> behaviours;
    for (MonoBehaviour* b : object->GetComponents<MonoBehaviour>()) behaviours.emplace_back(b);
    for (const auto& handle : behaviours) {
      MonoBehaviour* b = handle.Get();
      if (b == nullptr || !b->isActiveAndEnabled()) continue;
      Guard([&] { change.visible ? b->OnBecameVisible() : b->OnBecameInvisible(); });
    }
  }
}

void Renderer::Bind(Reflect::ClassBuilder<Renderer>& b) {
  b.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
      .Property("material", &Renderer::material, &Renderer::SetMaterial)
      .Property("bounds", &Renderer::bounds)
      .Property("isVisible", &Renderer::isVisible);
}

}  // namespace Engine
