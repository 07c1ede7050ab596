/*
 * Draws a quad through a camera and reads a pixel back, to check that a clip's material curves
 * reach the rendered colour. The fixture prepares resources and a scene; the test builds a camera,
 * a character with a Body child and an animator, then moves the clip and renders at its start,
 * middle and end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace AnimationTest {
namespace {

using Bytes4 = std::vector<std::uint8_t>;

class AnimatorMaterial : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("animated material");
  }
  // Undoes SetUp in reverse: scene objects go first, then the resources, and the base fixture
  // last.
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }
};

TEST_F(AnimatorMaterial, AClipsMaterialCurveChangesTheRenderedColour) {
  auto controller = Engine::RuntimeAnimatorController::Parse(R"({
    "clips": [{"name": "Flash", "length": 1,
               "curves": [{"path": "Body", "property": "material._Color.r", "keys": [[0, 0], [1, 1]]},
                          {"path": "Body", "property": "material._Color.b", "keys": [[0, 1], [1, 0]]}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Flash", "clip": "Flash"}]}]})",
                                                             "Flash.controller");
  auto* cameraObject = new Engine::GameObject("camera");
  cameraObject->transform()->SetPosition({0, 0, -1});
  auto* camera = cameraObject->AddComponent<Engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 0.5f;
  // With black behind it, a green of 255 shows that the pixel lies on the quad.
  camera->backgroundColor = Engine::Color::black();

  auto* root = new Engine::GameObject("character");
  // The name must match the curves' path "Body", which is looked up below the animator's object.
  auto* body = new Engine::GameObject("Body");
  body->transform()->SetParent(root->transform(), false);
  body->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Quad);
  auto* renderer = body->AddComponent<Engine::MeshRenderer>();
  Engine::Material shared(Engine::Shader::Find("Unlit/Color"));
  // No curve drives green, so it keeps the 255 of this white.
  shared.SetColor(Engine::Color::white());
  renderer->SetSharedMaterial(&shared);
  auto* animator = root->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(controller.get());

  auto pixel = [&] {
    camera->Render();
    Engine::RenderTexture::SetActive(nullptr);
    return PixelAt(8, 8);
  };
  // No time passes, but the pose at 0 is applied: red 0 and blue 1.
  animator->Update(0);
  EXPECT_EQ(pixel(), (Bytes4{0, 255, 255, 255}));
  animator->Update(0.5f);
  Bytes4 half = pixel();
  // Half of 255 is 127.5, so the tolerance covers rounding either way.
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_NEAR(half[2], 128, 2);
  // Reaches the clip's end at 1 s. The clip does not loop, so it holds its last keys instead of
  // wrapping to the first.
  animator->Update(0.5f);
  EXPECT_EQ(pixel(), (Bytes4{255, 255, 0, 255}));
  // The renderer's own copy moved; the shared material did not.
  EXPECT_EQ(shared.color(), Engine::Color::white());
}

}  // namespace
}  // namespace AnimationTest
