/*
 * Draw paints the UI root into the painter and submits the collected work at the camera's pixel
 * size. It does so in pass 0 of the stage's own camera and returns false for other cameras and
 * passes. The painter is cleared and refilled on each such call, so nothing painted carries over
 * between them. The material is made on first request and kept.
 */
#include "uikit/StageRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/log/Debug.h"
#include "uikit/GRoot.h"
#include "uikit/Painter.h"
#include "uikit/Stage.h"
#include "uikit/UIContentScaler.h"

namespace UIKit {

StageRenderer::StageRenderer() : painter_(std::make_unique<Painter>()) {}

StageRenderer::~StageRenderer() = default;

Engine::Material* StageRenderer::drawMaterial() {
  // While the shader can't be found, material_ stays null and each call looks it up again, but
  // reported_ limits the error to one log line.
  if (!material_) {
    Engine::Shader* shader = Engine::Shader::Find("UI/Default");
    if (shader == nullptr) {
      if (!reported_) Engine::Debug::LogError("StageRenderer: no shader \"UI/Default\"; the UI is not drawn");
      reported_ = true;
      return nullptr;
    }
    material_ = std::make_unique<Engine::Material>(shader);
  }
  return material_.get();
}

// In front of the camera it sits on, whatever that camera's size.
Engine::Bounds StageRenderer::bounds() const {
  Engine::Transform* t = transform();
  Engine::Vector3 at = t != nullptr ? t->position() + t->forward() : Engine::Vector3(0, 0, 1);
  return {at, {0.01f, 0.01f, 0.01f}};
}

bool StageRenderer::Draw(Engine::Material* /*material*/, int pass, const Engine::Matrix4x4& /*worldToClip*/) {
  Stage* stage = Stage::instIfExists();
  Engine::Camera* camera = Engine::Camera::current();
  // Returning here leaves drawCount_ alone, so another camera's rendering does not wipe the stage
  // camera's count.
  if (stage == nullptr || pass != 0 || camera == nullptr || camera != stage->stageCamera()) return false;
  GRoot& root = stage->root();
  painter_->Clear();
  float s = UIContentScaler::scaleFactor();
  // A hidden root paints nothing, yet the cleared painter still goes through Draw, which refreshes
  // drawCount_.
  if (root.shown()) root.Paint(*painter_, Placement{s, s, 0, 0}.Then(root.localToParent()), root.alpha());
  drawCount_ = painter_->Draw(camera->pixelWidth(), camera->pixelHeight(), batching);
  return drawCount_ > 0;
}

void StageRenderer::Bind(Reflect::ClassBuilder<StageRenderer>& b) {
  b.Field("batching", &StageRenderer::batching).Property("drawCount", &StageRenderer::drawCount);
}

}  // namespace UIKit
