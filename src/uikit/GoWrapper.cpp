/*
 * Draws a wrapped engine object in the middle of a UI area. Paint hands the painter a callback
 * that builds the matrix from world to clip space and draws each enabled renderer with all its
 * material's passes. The callback captures a handle and plain numbers, not the wrapper, and tests
 * the handle again because the object may be gone by the time it runs.
 */
#include "uikit/GoWrapper.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "uikit/Painter.h"
#include "uikit/Placement.h"

namespace UIKit {

void GoWrapper::Paint(Painter& painter, const Placement& toStage, float width, float height) const {
  if (target_.Get() == nullptr) return;
  Engine::Vector2 centre = toStage.Apply({width / 2, height / 2});
  float sx = toStage.sx, sy = toStage.sy;
  Reflect::Handle<Engine::GameObject> target = target_;
  painter.AddCustom([target, centre, sx, sy](const Engine::Matrix4x4& stageToClip) {
    Engine::GameObject* go = target.Get();
    if (go == nullptr || !go->activeInHierarchy()) return;
    Engine::Matrix4x4 place = glm::translate(Engine::Matrix4x4(1), Engine::Vector3(centre.x, centre.y, 0));
    // The transforms apply to a point from the last to the first: move the object's origin to
    // zero, scale with y turned over, move to the centre. With scale 1 and centre (100, 50), a
    // point 1 right of and 2 above the origin lands at (101, 48). Depth takes the x scale.
    place = glm::scale(place, Engine::Vector3(sx, -sy, sx));
    place = glm::translate(place, -go->transform()->position());
    Engine::Matrix4x4 worldToClip = stageToClip * place;
    for (Engine::Renderer* r : go->GetComponentsInChildren<Engine::Renderer>()) {
      if (!r->isActiveAndEnabled()) continue;
      Engine::Material* m = r->drawMaterial();
      if (m == nullptr) continue;
      for (int pass = 0; pass < m->passCount(); ++pass) r->Draw(m, pass, worldToClip);
    }
  });
}

void GoWrapper::Bind(Reflect::ClassBuilder<GoWrapper>& b) {
  b.Constructor(+[](Engine::GameObject* target) { return Reflect::MakeRef<GoWrapper>(target); }, {{"target", nullptr}})
      .Property("wrapTarget", &GoWrapper::wrapTarget)
      .Method("SetWrapTarget", &GoWrapper::SetWrapTarget, {"target"})
      .Field("supportStencil", &GoWrapper::supportStencil)
      .Field("renderingOrder", &GoWrapper::renderingOrder)
      .Field("renderQueue", &GoWrapper::renderQueue);
}

}  // namespace UIKit
