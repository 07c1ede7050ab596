#pragma once
// What draws a game object: a material, bounds, and an enabled flag. The
// shared material may be used by many renderers; `material` gives this
// renderer its own copy, made on first access, which then is the one drawn.
//
// A renderer is visible while some camera's frustum holds its bounds; after
// the cameras rendered, each change of that is told to the behaviours of its
// object (OnBecameVisible / OnBecameInvisible), once.
#include <memory>
#include <vector>

#include "engine/camera/Bounds.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "reflect/Handle.h"

namespace Engine {

class Material;

class Renderer : public Behaviour {
  REFLECT_CLASS(Renderer, Behaviour)
 public:
  Renderer();
  ~Renderer() override;

  Material* sharedMaterial() const;
  void SetSharedMaterial(Material* material);
  // This renderer's own material (a copy of the shared one, made now if
  // there is none yet); null without a shared material.
  Material* material() const;
  void SetMaterial(Material* material);

  // What a camera draws it with: the shared material unless the renderer
  // has its own reason.
  virtual Material* drawMaterial() { return sharedMaterial(); }
  // The world-space box around what it draws.
  virtual Bounds bounds() const = 0;
  // Draws with `material`'s `pass`; `worldToClip` takes world space to the
  // camera's clip space. False when nothing was drawn.
  virtual bool Draw(Material* material, int pass, const Matrix4x4& worldToClip);

  bool isVisible() const { return visible_; }
  // A camera's frustum holds it in this frame.
  void MarkSeen() { seen_ = true; }
  // Tells each change of visibility since the last call, and starts a new frame.
  static void SendVisibilityNotices();

  // Every renderer alive, attached or not.
  static const std::vector<Renderer*>& all();

  static void Bind(Reflect::ClassBuilder<Renderer>& b);

 protected:
  // The device mesh to draw; 0 for none.
  virtual Render::Id NativeMesh() = 0;
  void Destroying() override;

 private:
  // The instance is made by a getter, as reading `material` is what asks for it.
  mutable Reflect::Handle<Material> shared_;
  mutable std::unique_ptr<Material> instance_;
  bool visible_ = false;
  bool seen_ = false;
};

}  // namespace Engine
