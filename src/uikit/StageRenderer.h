#pragma once
// Draws the UI tree when the stage camera renders: the root and everything
// under it, in stage pixels over the camera's target. Other cameras that see
// the UI layer draw nothing of it. Counts the draws of the last frame.
#include <memory>

#include "engine/camera/Renderer.h"

namespace UIKit {

class Painter;

class StageRenderer : public Engine::Renderer {
  REFLECT_CLASS(StageRenderer, Engine::Renderer)
 public:
  StageRenderer();
  ~StageRenderer() override;

  // Off: every quad is a draw of its own (the baseline the batching is measured against).
  bool batching = true;
  int drawCount() const { return drawCount_; }

  Engine::Material* drawMaterial() override;
  Engine::Bounds bounds() const override;
  bool Draw(Engine::Material* material, int pass, const Engine::Matrix4x4& worldToClip) override;

  static void Bind(Reflect::ClassBuilder<StageRenderer>& b);

 protected:
  Engine::Render::Id NativeMesh() override { return 0; }

 private:
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<Engine::Material> material_;
  int drawCount_ = 0;
  bool reported_ = false;
};

}  // namespace UIKit
