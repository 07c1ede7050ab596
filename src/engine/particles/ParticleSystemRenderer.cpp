/*
 * Turns the live particles into one mesh of quads that face the current camera, and draws it with
 * a single call per pass. Draw asks NativeMesh for the mesh, NativeMesh runs Build, and Build
 * refills the mesh only when its inputs differ from those of the last build. The vertices are
 * stored in world space, so cameras turned differently need different quads from the same mesh
 * object, one after another. The bounds come straight from the particle lists and do not depend on
 * the mesh.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {
namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : mesh_(std::make_unique<Mesh>()) {}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

ParticleSystem* ParticleSystemRenderer::system() const {
  return gameObject() != nullptr ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
}

// Null tells the caller there is nothing to draw with: no particles, or no shader for the
// fallback. The fallback material is made on first need and kept; a failed shader lookup is not
// remembered, so the next call tries again.
Material* ParticleSystemRenderer::drawMaterial() {
  ParticleSystem* ps = system();
  if (ps == nullptr || ps->particleCount() == 0) return nullptr;
  if (sharedMaterial() != nullptr) return sharedMaterial();
  if (default_ == nullptr) {
    Shader* shader = Shader::Find("Particles/Additive");
    if (shader == nullptr) return nullptr;
    default_ = std::make_unique<Material>(shader);
  }
  return default_.get();
}

Bounds ParticleSystemRenderer::bounds() const {
  ParticleSystem* ps = system();
  Vector3 origin = transform() != nullptr ? transform()->position() : Vector3(0);
  if (ps == nullptr || ps->particleCount() == 0) return {origin, Vector3(0)};
  const ParticleSystem::Particles& p = ps->particles();
  // Reading entry 0 relies on the early return above for an empty system.
  Vector3 lo(p.x[0], p.y[0], p.z[0]), hi = lo;
  float size = 0;
  for (std::size_t i = 0; i < p.count(); ++i) {
    Vector3 at(p.x[i], p.y[i], p.z[i]);
    lo = glm::min(lo, at), hi = glm::max(hi, at);
    size = std::max(size, p.size[i]);
  }
  // Sizes shrink or grow over the life by at most this factor.
  const SizeOverLifetimeModule& s = *ps->sizeOverLifetime();
  // Takes the larger end factor: a largest size of 2 with factors 0.5 and 3 becomes 6, which pads
  // the box by 3 on each side.
  if (s.enabled) size *= std::max({s.startSize, s.endSize, 0.0f});
  Bounds local{(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3(size * 0.5f)};
  return local.Transformed(transform()->localToWorldMatrix());
}

bool ParticleSystemRenderer::Build() {
  const Camera* camera = Camera::current();
  Vector3 right(1, 0, 0), up(0, 1, 0);
  if (camera != nullptr && camera->transform() != nullptr) right = camera->transform()->right(), up = camera->transform()->up();
  ParticleSystem* ps = system();
  std::uint64_t version = ps != nullptr ? ps->version() : 0;
  Matrix4x4 toWorld = transform()->localToWorldMatrix();
  // All inputs are compared exactly, and empty_ repeats the last answer when none changed.
  // builtVersion_ starts at the highest 64-bit value, so the first call does not mistake the
  // unfilled mesh for a finished one.
  if (version == builtVersion_ && right == builtRight_ && up == builtUp_ && toWorld == builtToWorld_) return !empty_;
  builtVersion_ = version, builtRight_ = right, builtUp_ = up, builtToWorld_ = toWorld;
  empty_ = ps == nullptr || ps->particleCount() == 0;
  if (empty_) return false;
  const ParticleSystem::Particles& p = ps->particles();
  const ColorOverLifetimeModule& c = *ps->colorOverLifetime();
  const SizeOverLifetimeModule& s = *ps->sizeOverLifetime();
  std::size_t n = p.count();
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  vertices.reserve(n * 4), uv.reserve(n * 4), colors.reserve(n * 4), triangles.reserve(n * 6);
  for (std::size_t i = 0; i < n; ++i) {
    // A lifetime of zero counts as newborn, which avoids dividing by it.
    float life = p.lifetime[i] > 0 ? std::clamp(p.age[i] / p.lifetime[i], 0.0f, 1.0f) : 0;
    // Half the quad's edge in world units: size 2, factors 1 to 0 and age 1 of 4 give 2 * 0.75 *
    // 0.5 = 0.75.
    float half = p.size[i] * (s.enabled ? mix(s.startSize, s.endSize, life) : 1) * 0.5f;
    Color color{p.r[i], p.g[i], p.b[i], p.a[i]};
    if (c.enabled) color = color * Color::Lerp(c.startColor, c.endColor, life);
    Vector3 center = Vector3(toWorld * glm::vec4(p.x[i], p.y[i], p.z[i], 1));
    Vector3 r = right * half, u = up * half;
    // Must be read before the four corners are added. The second particle gets base 4 and the
    // triangles 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {center - r - u, center - r + u, center + r + u, center + r - u});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    colors.insert(colors.end(), 4, color);
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetUv(std::move(uv));
  mesh_->SetColors(std::move(colors));
  mesh_->SetNormals({});
  mesh_->SetTriangles(std::move(triangles));
  return true;
}

Render::Id ParticleSystemRenderer::NativeMesh() { return Build() ? mesh_->NativeMesh() : 0; }

bool ParticleSystemRenderer::Draw(Material* material, int pass, const Matrix4x4& worldToClip) {
  if (material == nullptr) return false;
  Render::Id mesh = NativeMesh();
  if (mesh == 0) return false;
  // The corners already went through the object's matrix in Build; applying it again would move
  // them twice.
  Shader::SetGlobalMatrix("MATRIX_M", Matrix4x4(1));
  if (!material->SetPass(pass, worldToClip)) return false;
  Render::RenderDevice::DrawMesh(mesh);
  return true;
}

void ParticleSystemRenderer::Bind(Reflect::ClassBuilder<ParticleSystemRenderer>&) {}

}  // namespace Engine
