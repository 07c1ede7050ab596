/*
 * Renders single particles through an orthographic camera and checks the colour of chosen pixels.
 * A test emits by hand, so the number of particles is known, and keeps them at the origin by
 * turning speed and shape off. The helper renders and reads back in one go, so a pixel reflects
 * the particle state at the moment of the call. Pixel (8, 8) lies on the particle and (1, 1)
 * beside it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace ParticleTest {
namespace {

using Bytes4 = std::vector<std::uint8_t>;

class ParticleRenderer : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("particle drawing");
  }
  // Undoes SetUp in reverse: scene objects go before the resources they may use, and both before
  // the base fixture's own teardown.
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }

  // A camera at (x, 0, -2) looking at the origin along its own forward,
  // turned about y by `yaw`.
  static Engine::Camera* MakeCamera(float yaw) {
    auto* object = new Engine::GameObject("camera");
    object->transform()->SetEulerAngles({0, yaw, 0});
    // Needs the rotation set first, since the place is two units back along the resulting forward.
    // With yaw 90 forward is +x, which puts the camera at (-2, 0, 0).
    object->transform()->SetPosition(-object->transform()->forward() * 2.0f);
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    // Half the view's height: the camera sees one unit, of which a particle of size 0.5 covers the
    // middle half.
    camera->orthographicSize = 0.5f;
    camera->backgroundColor = Engine::Color::black();
    return camera;
  }

  static Bytes4 Pixel(Engine::Camera* camera, int x, int y) {
    camera->Render();
    // Makes the screen the active target again, so the read does not come from a render texture.
    Engine::RenderTexture::SetActive(nullptr);
    return PixelAt(x, y);
  }
};

TEST_F(ParticleRenderer, ParticlesAreQuadsFacingTheCameraInTheirColour) {
  auto* object = new Engine::GameObject("fx");
  auto* ps = object->AddComponent<Engine::ParticleSystem>();
  auto* renderer = object->AddComponent<Engine::ParticleSystemRenderer>();
  ps->main()->startSpeed = 0;
  ps->main()->startSize = 0.5f;
  ps->main()->startColor = {1, 0.5f, 0, 1};
  ps->shape()->enabled = false;

  // A quad with a fixed orientation would be edge-on at yaw 90 and vanish, so the same pixel at
  // three yaws shows that it turns with the camera.
  for (float yaw : {0.0f, 90.0f, 200.0f}) {
    Engine::Camera* camera = MakeCamera(yaw);
    // Removes the particle of the previous yaw; blending is additive, so leftovers would add their
    // light.
    ps->Clear();
    EXPECT_EQ(Pixel(camera, 8, 8), (Bytes4{0, 0, 0, 255})) << yaw;
    ps->Emit(1);
    // Through the additive default the colour doubles its half tint: the start colour itself.
    EXPECT_EQ(Pixel(camera, 8, 8), (Bytes4{255, 128, 0, 255})) << yaw;
    EXPECT_EQ(Pixel(camera, 1, 1), (Bytes4{0, 0, 0, 255})) << yaw;  // outside the half-unit quad
    Engine::Object::DestroyImmediate(camera->gameObject());
  }
  // The quad reaches 0.25 from its centre, so the bounds must take in its size and not just the
  // particle's position.
  EXPECT_GT(renderer->bounds().extents.x, 0.2f);
}

TEST_F(ParticleRenderer, ColourOverLifetimeTintsOlderParticles) {
  auto* object = new Engine::GameObject("fx");
  auto* ps = object->AddComponent<Engine::ParticleSystem>();
  object->AddComponent<Engine::ParticleSystemRenderer>();
  ps->main()->startSpeed = 0;
  ps->main()->startLifetime = 1;
  ps->shape()->enabled = false;
  // Leaves the hand-emitted particle alone in the half second simulated below.
  ps->emission()->enabled = false;
  ps->colorOverLifetime()->enabled = true;
  ps->colorOverLifetime()->startColor = Engine::Color::white();
  ps->colorOverLifetime()->endColor = Engine::Color::clear();
  Engine::Camera* camera = MakeCamera(0);
  ps->Emit(1);
  // The third argument, restart, is false: a restart would throw away the particle just emitted.
  ps->Simulate(0.5f, true, false, false);
  Bytes4 half = Pixel(camera, 8, 8);
  // Half-way: alpha and colour halved, then added with that alpha.
  EXPECT_NEAR(half[0], 64, 3);
}

}  // namespace
}  // namespace ParticleTest
