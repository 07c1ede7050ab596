/*
 * Checks that a renderer coming into or going out of sight sends one notice per change to the
 * behaviours on its object, not one per frame. The fixture puts a cube before a camera, with a
 * logging behaviour beside its renderer. Frames() renders and empties that log, so an expectation
 * sees just what happened since the previous call. The tests change position, layer, cameras or
 * enabled state between those calls, and so depend on the order of their steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::Camera;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

// Keeps the callbacks in the order they arrive, so a repeated notice shows up as an extra entry.
class VisibilityLog : public Engine::MonoBehaviour {
 public:
  std::vector<std::string> notices;

 protected:
  void OnBecameVisible() override { notices.push_back("visible"); }
  void OnBecameInvisible() override { notices.push_back("invisible"); }
};

class RendererVisibilityTest : public RenderFixture {
 protected:
  using Notices = std::vector<std::string>;

  void SetUp() override {
    RenderFixture::SetUp();
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("visibility test");
    material_ = std::make_unique<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    material_->SetColor(Color::green());
    camera_ = MakeCamera();
    auto* object = new GameObject("cube");
    object->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Cube);
    cube_ = object->AddComponent<Engine::MeshRenderer>();
    cube_->SetSharedMaterial(material_.get());
    log_ = object->AddComponent<VisibilityLog>();
  }
  void TearDown() override {
    // The cube was handed a bare pointer to the material, so the scene goes first and the material
    // after it.
    Engine::SceneManager::UnloadAll();
    material_.reset();
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }

  // A perspective camera five units before the origin, looking at it.
  static Camera* MakeCamera() {
    auto* object = new GameObject("camera");
    object->transform()->SetPosition({0, 0, -5});
    auto* camera = object->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    return camera;
  }

  // The notices of `frames` rendered frames, which it then forgets.
  Notices Frames(int frames = 1) {
    for (int i = 0; i < frames; ++i) Camera::RenderAll();
    // The exchange leaves an empty log behind, so notices can't leak into the next expectation.
    return std::exchange(log_->notices, {});
  }

  std::unique_ptr<Engine::Material> material_;
  Camera* camera_ = nullptr;
  Engine::MeshRenderer* cube_ = nullptr;
  VisibilityLog* log_ = nullptr;
};

TEST_F(RendererVisibilityTest, ACubeLeavingAndEnteringTheViewIsToldOnceEachTime) {
  EXPECT_EQ(Frames(3), (Notices{"visible"}));
  EXPECT_TRUE(cube_->isVisible());
  EXPECT_EQ(PixelAt(8, 8), (std::vector<std::uint8_t>{0, 255, 0, 255}));

  cube_->transform()->SetPosition({100, 0, 0});
  EXPECT_EQ(Frames(3), (Notices{"invisible"}));
  EXPECT_FALSE(cube_->isVisible());
  EXPECT_EQ(PixelAt(8, 8), (std::vector<std::uint8_t>{0, 0, 0, 255}));

  // Behind the camera is outside too; half out of the side is in.
  cube_->transform()->SetPosition({0, 0, -10});
  // The cube was already out of sight, so going from one unseen place to another is no change and
  // sends nothing.
  EXPECT_EQ(Frames(), Notices{});
  cube_->transform()->SetPosition({3.2f, 0, 0});
  EXPECT_EQ(Frames(2), (Notices{"visible"}));
}

TEST_F(RendererVisibilityTest, ACullingMaskWithoutItsLayerMakesItInvisible) {
  EXPECT_EQ(Frames(), (Notices{"visible"}));
  cube_->gameObject()->SetLayer(8);
  // All bits but bit 8 are set, so the camera draws the other layers and skips the cube, which has
  // not moved.
  camera_->cullingMask = ~(1 << 8);
  EXPECT_EQ(Frames(2), (Notices{"invisible"}));
  camera_->cullingMask = 1 << 8;
  EXPECT_EQ(Frames(), (Notices{"visible"}));
}

TEST_F(RendererVisibilityTest, OneCameraStillSeeingItKeepsItVisible) {
  Camera* side = MakeCamera();
  // Both cameras look along the same direction, but this one faces x 100, where the cube goes
  // later.
  side->transform()->SetPosition({100, 0, -5});
  side->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(Frames(), (Notices{"visible"}));
  cube_->transform()->SetPosition({100, 0, 0});
  // The first camera loses the cube in the frame in which the second gains it. Visibility counts
  // over all cameras together, so no notice is due.
  EXPECT_EQ(Frames(2), Notices{}) << "the second camera sees it now";
  side->SetEnabled(false);
  EXPECT_EQ(Frames(), (Notices{"invisible"}));
}

TEST_F(RendererVisibilityTest, ADisabledOrDestroyedRendererIsInvisible) {
  EXPECT_EQ(Frames(), (Notices{"visible"}));
  cube_->SetEnabled(false);
  EXPECT_EQ(Frames(2), (Notices{"invisible"}));
  cube_->SetEnabled(true);
  EXPECT_EQ(Frames(), (Notices{"visible"}));

  // Disabled behaviours hear nothing.
  log_->SetEnabled(false);
  cube_->SetEnabled(false);
  // The notice missed here is not kept for later: after both are enabled again, the log holds just
  // "visible".
  EXPECT_EQ(Frames(), Notices{});
  log_->SetEnabled(true);
  cube_->SetEnabled(true);
  EXPECT_EQ(Frames(), (Notices{"visible"}));

  // cube_ dangles from here on. The log is a separate component of the same object and still hears
  // that the renderer is gone.
  Engine::Object::DestroyImmediate(cube_);
  EXPECT_EQ(Frames(2), (Notices{"invisible"}));
}

TEST_F(RendererVisibilityTest, WithoutRenderingNothingBecomesVisible) {
  Engine::SceneManager::UnloadAll();
  Engine::SceneManager::CreateScene("no camera");
  auto* object = new GameObject("cube");
  object->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Cube);
  object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material_.get());
  // The old log went with the unloaded scene, so log_ must point to the new one before Frames()
  // reads it.
  log_ = object->AddComponent<VisibilityLog>();
  EXPECT_EQ(Frames(2), Notices{});
}

}  // namespace
