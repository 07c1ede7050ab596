/*
 * Checks which counts the quality settings accept, then follows the anti-aliasing setting through
 * to the picture. The measure is the set of distinct red values on the screen: a white square on
 * black gives exactly two with hard edges and more with smoothed ones. The setting has to work
 * whether it is made before or after the device starts, and a camera can opt out of it. Image
 * effects and blits have to cope with multisampled targets too.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/FilterMode.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/Shader.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace {

using Engine::QualitySettings;
using Engine::Render::RenderDevice;

constexpr int kSize = 32;

TEST(QualitySettingsValues, RefuseCountsTheyDoNotKnow) {
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
  for (int samples : {0, 2, 4, 8}) {
    QualitySettings::SetAntiAliasing(samples);
    EXPECT_EQ(QualitySettings::antiAliasing(), samples);
  }
  for (int samples : {-1, 1, 3, 16}) EXPECT_THROW(QualitySettings::SetAntiAliasing(samples), std::invalid_argument);
  // 8 was the last count accepted, so a refused value must leave the setting as it was.
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);
  for (int cascades : {0, 2, 4}) QualitySettings::SetShadowCascades(cascades);
  EXPECT_EQ(QualitySettings::shadowCascades(), 4);
  for (int cascades : {1, 3, -2}) EXPECT_THROW(QualitySettings::SetShadowCascades(cascades), std::invalid_argument);
  QualitySettings::SetPixelLightCount(0);
  EXPECT_EQ(QualitySettings::pixelLightCount(), 0);
  EXPECT_THROW(QualitySettings::SetPixelLightCount(-1), std::invalid_argument);
  // The loop above has already shown that 3 throws; this second call is there to compare the
  // message.
  try {
    QualitySettings::SetAntiAliasing(3);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "QualitySettings.antiAliasing: 0, 2, 4 or 8 expected, got 3");
  }
}

// A white square turned 30 degrees about the view axis, on black, seen by an
// orthographic camera over the whole screen.
class AntiAliasingTest : public testing::Test {
 protected:
  // The render device is not started here, so that each test can choose whether the setting is
  // made before or after the start.
  void SetUp() override {
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("aa test");
  }
  void TearDown() override {
    // The scene goes first, because its renderer points to the material that is released next. The
    // device stops last, after everything that was drawn with it.
    Engine::SceneManager::UnloadAll();
    material_.reset();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // The distinct red values of the screen after one rendering.
  std::set<int> Levels() {
    // The scene is built on the first call, which the tests make after starting the device, and
    // later calls draw the same scene again. Until then camera_ is null.
    if (!material_) {
      auto* eye = new Engine::GameObject("camera");
      camera_ = eye;
      eye->transform()->SetPosition({0, 0, -5});
      auto* camera = eye->AddComponent<Engine::Camera>();
      camera->orthographic = true;
      camera->orthographicSize = 1;
      camera->backgroundColor = Engine::Color::black();
      material_ = std::make_unique<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
      auto* quad = new Engine::GameObject("quad");
      // The slant makes the edges cut through pixels. Upright edges could fall exactly between
      // pixels and show no mixed shade even with several samples.
      quad->transform()->SetLocalEulerAngles({0, 0, 30});
      quad->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Quad);
      quad->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material_.get());
    }
    Engine::Camera::RenderAll();
    RenderDevice::SetTarget(0);
    std::vector<std::uint8_t> rgba = RenderDevice::ReadPixels(0, 0, kSize, kSize);
    std::set<int> levels;
    // The picture holds only greys, so the red byte of each RGBA group is enough.
    for (std::size_t i = 0; i < rgba.size(); i += 4) levels.insert(rgba[i]);
    return levels;
  }

  // Valid only after the first call of Levels, which creates the camera.
  Engine::Camera* camera() { return camera_->GetComponent<Engine::Camera>(); }

  std::unique_ptr<Engine::Material> material_;
  // The object belongs to the scene, which destroys it on unloading; the fixture must not delete
  // it.
  Engine::GameObject* camera_ = nullptr;
};

// Copies the picture as it is, and notes the samples it was drawn with.
class PlainCopy : public Engine::ImageEffect {
 public:
  int sourceSamples = 0;

 protected:
  void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override {
    sourceSamples = source->antiAliasing();
    Engine::Graphics::Blit(source, destination);
  }
};

TEST_F(AntiAliasingTest, FourSamplesGiveEdgesBetweenShadesAndNoneGiveOnlyTwo) {
  QualitySettings::SetAntiAliasing(0);
  Engine::GraphicsDevice::Start(kSize, kSize);
  // With one sample a pixel is either covered or not, so no shade lies between.
  EXPECT_EQ(Levels(), (std::set<int>{0, 255}));

  QualitySettings::SetAntiAliasing(4);
  // The running device has to take over the new count at once, before anything is drawn.
  EXPECT_EQ(RenderDevice::ScreenSamples(), 4);
  std::set<int> levels = Levels();
  // Four samples can cover a pixel by 0, 1/4, 1/2, 3/4 or all, which gives at most five shades;
  // asking for four leaves room for one that the edges happen not to produce.
  EXPECT_GE(levels.size(), 4u) << "edge pixels between black and white";
  EXPECT_TRUE(levels.contains(0) && levels.contains(255));

  QualitySettings::SetAntiAliasing(0);
  EXPECT_EQ(Levels(), (std::set<int>{0, 255}));
}

TEST_F(AntiAliasingTest, TheSettingReachesADeviceStartedAfterIt) {
  QualitySettings::SetAntiAliasing(4);
  Engine::GraphicsDevice::Start(kSize, kSize);
  EXPECT_EQ(RenderDevice::ScreenSamples(), 4);
  EXPECT_GE(Levels().size(), 4u);
}

TEST_F(AntiAliasingTest, ACameraThatDoesNotAllowMultisamplingDrawsHardEdges) {
  QualitySettings::SetAntiAliasing(4);
  Engine::GraphicsDevice::Start(kSize, kSize);
  EXPECT_GE(Levels().size(), 4u);
  // The screen keeps its four samples here; only this camera's drawing changes, and setting the
  // flag back must restore the smooth edges.
  camera()->allowMSAA = false;
  EXPECT_EQ(Levels(), (std::set<int>{0, 255}));
  camera()->allowMSAA = true;
  EXPECT_GE(Levels().size(), 4u);
}

TEST_F(AntiAliasingTest, ImageEffectsGetTheSceneWithTheScreensSamples) {
  QualitySettings::SetAntiAliasing(4);
  Engine::GraphicsDevice::Start(kSize, kSize);
  // Called for its side effect: it creates the camera that the effect is attached to.
  Levels();
  auto* effect = camera_->AddComponent<PlainCopy>();
  EXPECT_GE(Levels().size(), 4u) << "smooth edges through the effect";
  EXPECT_EQ(effect->sourceSamples, 4);
  camera()->allowMSAA = false;
  EXPECT_EQ(Levels(), (std::set<int>{0, 255}));
  // A texture without multisampling reports 1 sample, whereas the quality setting says 0 for the
  // same thing.
  EXPECT_EQ(effect->sourceSamples, 1);
}

TEST_F(AntiAliasingTest, ACopyIntoAMultisampledTargetShowsTheSource) {
  Engine::GraphicsDevice::Start(kSize, kSize);
  Engine::Texture2D source(2, 2);
  source.SetPixels({Engine::Color::red(), Engine::Color::green(), Engine::Color::blue(), Engine::Color::white()});
  source.Apply(false);
  source.SetFilterMode(Engine::FilterMode::Point);
  // No depth buffer, and four samples per pixel.
  Engine::RenderTexture target(8, 8, 0, Engine::RenderTextureFormat::Default, 4);
  for (Engine::RenderTexture* into : {&target, static_cast<Engine::RenderTexture*>(nullptr)}) {
    // The second round copies to the screen, which becomes multisampled only through the setting;
    // the first target brings its own sample count.
    if (into == nullptr) QualitySettings::SetAntiAliasing(4);
    Engine::Graphics::Blit(&source, into);
    Engine::RenderTexture::SetActive(into);
    int size = into == nullptr ? kSize : 8;
    std::vector<std::uint8_t> rgba = RenderDevice::ReadPixels(0, 0, size, size);
    auto at = [&](int x, int y) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)) * 4];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    // Four different colours in the corners would show a copy that is flipped, mirrored or blurred
    // as well as one that is missing.
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0})) << size;
    EXPECT_EQ(at(size - 1, 0), (std::vector<int>{0, 255, 0})) << size;
    EXPECT_EQ(at(0, size - 1), (std::vector<int>{0, 0, 255})) << size;
    EXPECT_EQ(at(size - 1, size - 1), (std::vector<int>{255, 255, 255})) << size;
  }
  Engine::RenderTexture::SetActive(nullptr);
}

}  // namespace
