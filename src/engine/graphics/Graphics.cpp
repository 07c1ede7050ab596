/*
 * Draws without a camera. Both Blit forms make the destination active first, then copy texels or
 * draw a quad through DrawMeshNow, which lets the material set up the device before the mesh is
 * issued.
 */
#include "engine/graphics/Graphics.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

// The primitive quad stretched over the whole target.
const Matrix4x4 kFullTarget = glm::scale(Matrix4x4(1), Vector3(2, 2, 1));

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* dest) {
  // Happens even for a null source, so the call then only switches the target.
  RenderTexture::SetActive(dest);
  if (source != nullptr) Render::RenderDevice::CopyTexture(source->NativeTexture());
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
  if (material == nullptr) return Blit(source, dest);
  RenderTexture::SetActive(dest);
  // The source stays the material's main texture after the call.
  material->SetMainTexture(source);
  Mesh* quad = Mesh::Primitive(PrimitiveType::Quad);
  if (pass >= 0) return DrawMeshNow(quad, kFullTarget, material, pass);
  for (int p = 0; p < material->passCount(); ++p) DrawMeshNow(quad, kFullTarget, material, p);
}

void Graphics::DrawMeshNow(Mesh* mesh, const Matrix4x4& objectToClip, Material* material, int pass) {
  if (mesh == nullptr || material == nullptr) return;
  Render::Id native = 0;
  try {
    // Fetched before SetPass, so a mesh that is refused leaves the device's program and uniforms
    // untouched.
    native = mesh->NativeMesh();
  } catch (const std::invalid_argument& e) {
    Debug::LogError(std::string("Graphics.DrawMeshNow: ") + e.what());
    return;
  }
  // A false SetPass must stop the draw, or the mesh would use whatever program was set before.
  if (native != 0 && material->SetPass(pass, objectToClip)) Render::RenderDevice::DrawMesh(native);
}

void Graphics::Bind(Reflect::ClassBuilder<Graphics>& b) {
  b.StaticMethod("Blit", static_cast<void (*)(Texture*, RenderTexture*)>(&Graphics::Blit), {"source", "dest"})
      .StaticMethod("Blit", static_cast<void (*)(Texture*, RenderTexture*, Material*, int)>(&Graphics::Blit),
                    {"source", "dest", "material", {"pass", -1}})
      .StaticMethod("DrawMeshNow", &Graphics::DrawMeshNow, {"mesh", "objectToClip", "material", {"pass", 0}});
}

}  // namespace Engine
