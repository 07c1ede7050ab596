/*
 * Renders small scenes through Camera and reads pixels back to check clearing, ordering, culling,
 * projection, image effects, draw lists, lighting and fog. MakeCamera, MakeQuad and Flat build a
 * scene whose sizes are chosen so that one unit fills the view; a test then calls Render,
 * RenderAll or a player's frame and looks at the result through ScreenPixel. Expected colours are
 * 8-bit values worked out from the blend or light arithmetic. Each test gets a new scene, and
 * materials, textures and shaders stay with the test that made them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/Light.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/camera/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSettings.h"
#include "engine/core/Transform.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/player/Player.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/LogCapture.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::Camera;
using Engine::CameraClearFlags;
using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::RenderTexture;
using Engine::Shader;
using Engine::Vector3;
using Bytes4 = std::vector<std::uint8_t>;

// out = source * _Scale + _Offset, so two of them give different results in
// either order.
const char* kAffineShader = R"({"name": "Test/Affine",
  "properties": [{"name": "_MainTex", "type": "Texture"}, {"name": "_Scale", "type": "Float", "default": 1},
                 {"name": "_Offset", "type": "Color", "default": [0, 0, 0, 0]}],
  "passes": [{"zTest": "Always", "zWrite": false, "cull": "Off",
    "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
               "void main() { uv = a_uv; gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
    "fragment": ["#version 300 es", "precision mediump float;", "uniform sampler2D _MainTex;", "uniform float _Scale;",
                 "uniform vec4 _Offset;", "in vec2 uv;", "out vec4 c;",
                 "void main() { c = texture(_MainTex, uv) * _Scale + _Offset; c.a = 1.0; }"]}]})";

// An image effect that notes its name and then blits with its material, so a test can check both
// the order of calls and the picture. The material and the list belong to the test; the list must
// be set before rendering, because it is used without a null check.
class AffineEffect : public Engine::ImageEffect {
 public:
  Material* material = nullptr;
  std::vector<std::string>* calls = nullptr;

  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    // Recorded before the possible throw, so that a failing effect still shows up in the order.
    calls->push_back(name());
    if (name() == "broken") throw std::runtime_error("broken effect");
    EXPECT_NE(source, destination);
    // While an effect runs, the current camera is the one on the same object.
    EXPECT_EQ(Camera::current(), gameObject()->GetComponent<Camera>());
    Engine::Graphics::Blit(source, destination, material, 0);
  }
};

class CameraTest : public RenderFixture {
 protected:
  void SetUp() override {
    // The base fixture comes up first and goes down last, so scene objects and resources live
    // entirely within its lifetime.
    RenderFixture::SetUp();
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("camera test");
  }
  void TearDown() override {
    Engine::SceneManager::UnloadAll();
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }

  // A camera at `position` looking along +z.
  static Camera* MakeCamera(const Vector3& position, const Color& background, bool orthographic = true) {
    auto* object = new GameObject("camera");
    object->transform()->SetPosition(position);
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = orthographic;
    // This is half the height of the view: 0.5 shows one unit from bottom to top, so a quad of
    // size 1 fills the square test screen.
    camera->orthographicSize = 0.5f;
    camera->backgroundColor = background;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 100;
    return camera;
  }

  // A unit quad facing -z, drawn with `material`.
  static Engine::MeshRenderer* MakeQuad(const Vector3& position, Material* material, float size = 1) {
    auto* object = new GameObject("quad");
    object->transform()->SetPosition(position);
    object->transform()->SetLocalScale(Vector3(size, size, 1));
    object->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Quad);
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    // The renderer refers to the caller's material, which therefore has to outlive the rendering.
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  std::unique_ptr<Material> Flat(const Color& color) {
    auto material = std::make_unique<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(color);
    return material;
  }

  static Bytes4 ScreenPixel(int x, int y) {
    // Rendering may have left another target active; null selects the screen, so the pixel is read
    // from there.
    RenderTexture::SetActive(nullptr);
    return PixelAt(x, y);
  }
};

TEST_F(CameraTest, ClearFlagsDecideWhatIsLeftOfThePreviousPicture) {
  Camera* camera = MakeCamera({0, 0, -1}, Color::red());
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{255, 0, 0, 255}));

  // A second camera over the right half clears only its part.
  Camera* right = MakeCamera({0, 0, -1}, Color::green());
  // The rect is in fractions of the screen: x, y, width, height.
  right->rect = {0.5f, 0, 0.5f, 1};
  right->Render();
  EXPECT_EQ(ScreenPixel(3, 8), (Bytes4{255, 0, 0, 255}));
  EXPECT_EQ(ScreenPixel(12, 8), (Bytes4{0, 255, 0, 255}));

  // An empty rect draws nothing, image effects or not.
  right->rect = {0.5f, 0, 0, 1};
  right->backgroundColor = Color::blue();
  right->gameObject()->AddComponent<Engine::ImageEffect>();
  right->Render();
  EXPECT_EQ(ScreenPixel(12, 8), (Bytes4{0, 255, 0, 255}));

  // Neither flag clears colour, so the green from before stays although the background is now
  // blue.
  for (CameraClearFlags flags : {CameraClearFlags::Depth, CameraClearFlags::Nothing}) {
    camera->clearFlags = flags;
    camera->backgroundColor = Color::blue();
    camera->Render();
    EXPECT_EQ(ScreenPixel(12, 8), (Bytes4{0, 255, 0, 255})) << static_cast<int>(flags);
  }
}

TEST_F(CameraTest, CamerasRenderByDepthInThePlayersRenderPhase) {
  // The camera with the higher depth is made first, so rendering in creation order would leave red
  // on top and fail the check.
  Camera* late = MakeCamera({0, 0, -1}, Color::green());
  late->depth = 1;
  MakeCamera({0, 0, -1}, Color::red())->depth = 0;
  Camera::RenderAll();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 255, 0, 255}));
  late->SetEnabled(false);
  Camera::RenderAll();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{255, 0, 0, 255}));
}

TEST_F(CameraTest, TheMainCameraIsTheTaggedLiveOneOfLowestDepthFirstMadeAmongEquals) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera({0, 0, -1}, Color::red());
  // It has the lowest depth, so it would win if the tag were not looked at.
  untagged->depth = -5;
  auto tagged = [](float depth) {
    Camera* c = MakeCamera({0, 0, -1}, Color::red());
    c->gameObject()->SetTag("MainCamera");
    c->depth = depth;
    return c;
  };
  Camera* deep = tagged(3);
  EXPECT_EQ(Camera::main(), deep);
  Camera* first = tagged(1);
  Camera* second = tagged(1);
  EXPECT_EQ(Camera::main(), first);
  // From here the candidates drop out one by one: disabling the component and deactivating the
  // object both take a camera out of the choice, until the one at depth 3 is left. Enabling the
  // first brings it back in front.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), deep);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  // Four cameras exist and one is on an inactive object; the untagged one counts too.
  EXPECT_EQ(Camera::allCamerasCount(), 3);
}

TEST_F(CameraTest, APlayersFrameRendersItsCameras) {
  Engine::Player player(Engine::PlayerOptions{0.02, true, 60});
  MakeCamera({0, 0, -1}, Color::green());
  // No Render call is made here; the player's frame has to do it.
  TestSupport::PlayerFrames::Run(player, 1);
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 255, 0, 255}));
}

TEST_F(CameraTest, ATexturedQuadThroughACameraShowsEachTexelInItsCorner) {
  auto texture = std::make_unique<Engine::Texture2D>(2, 2);
  // Texels go row by row from the bottom left: red and green below, blue and white above. Pixel
  // rows also count from the bottom.
  texture->SetPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
  // Point sampling keeps the four colours unmixed up to their borders.
  texture->SetFilterMode(Engine::FilterMode::Point);
  texture->Apply();
  Material material(Shader::Find("Unlit/Texture"));
  material.SetMainTexture(texture.get());
  MakeQuad({0, 0, 0}, &material);
  MakeCamera({0, 0, -1}, Color::black())->Render();
  EXPECT_EQ(ScreenPixel(2, 2), (Bytes4{255, 0, 0, 255}));
  EXPECT_EQ(ScreenPixel(13, 2), (Bytes4{0, 255, 0, 255}));
  EXPECT_EQ(ScreenPixel(2, 13), (Bytes4{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(13, 13), (Bytes4{255, 255, 255, 255}));
}

TEST_F(CameraTest, ASpriteShowsItsTexelsTintedAtItsPixelsPerUnit) {
  auto texture = std::make_unique<Engine::Texture2D>(2, 2);
  texture->SetPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
  texture->SetFilterMode(Engine::FilterMode::Point);
  texture->Apply();
  auto* sprite = (new GameObject("sprite"))->AddComponent<Engine::SpriteRenderer>();
  sprite->SetSprite(texture.get());
  sprite->SetPixelsPerUnit(2);  // 2 texels: one unit, the camera's whole view
  Camera* camera = MakeCamera({0, 0, -1}, Color::black());
  camera->Render();
  EXPECT_EQ(ScreenPixel(2, 2), (Bytes4{255, 0, 0, 255}));
  EXPECT_EQ(ScreenPixel(13, 13), (Bytes4{255, 255, 255, 255}));

  sprite->SetColor(Color{0.5f, 1, 1, 1});
  // Two texels at 4 per unit make half a unit, so the sprite covers the middle half of the view.
  // Pixel (1, 1) falls outside it, while (5, 5) is in the red texel, tinted to 0.5 * 255, rounded
  // to 128.
  sprite->SetPixelsPerUnit(4);
  camera->Render();
  EXPECT_EQ(ScreenPixel(1, 1), (Bytes4{0, 0, 0, 255})) << "half a unit now";
  EXPECT_EQ(ScreenPixel(5, 5), (Bytes4{128, 0, 0, 255}));
  EXPECT_THROW(sprite->SetPixelsPerUnit(0), std::invalid_argument);
}

TEST_F(CameraTest, ANearQuadHidesAFarOneDrawnAfterIt) {
  auto nearMaterial = Flat(Color::green());
  auto farMaterial = Flat(Color::red());
  farMaterial->SetRenderQueue(2001);  // drawn last, so only the depth test can hide it
  MakeQuad({0, 0, 0}, nearMaterial.get(), 0.5f);
  // The far quad is larger, so its red shows around the near one and proves that it was drawn at
  // all.
  MakeQuad({0, 0, 2}, farMaterial.get(), 2);
  MakeCamera({0, 0, -1}, Color::black())->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 255, 0, 255}));
  EXPECT_EQ(ScreenPixel(1, 1), (Bytes4{255, 0, 0, 255}));
}

TEST_F(CameraTest, AMirroringProjectionShowsBackFacesUnlessCullingIsInverted) {
  auto material = Flat(Color::white());
  MakeQuad({0, 0, 0}, material.get());
  Camera* camera = MakeCamera({0, 0, -1}, Color::black());
  // Scaling x by -1 after the projection mirrors the picture and reverses the winding of its
  // triangles, so the quad's front counts as its back and is culled.
  camera->SetProjectionMatrix(glm::scale(Engine::Matrix4x4(1), Vector3(-1, 1, 1)) * camera->projectionMatrix());
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 0, 0, 255})) << "the mirrored quad faces away";
  // The switch is global, so it is turned off again straight after the render.
  Engine::GL::SetInvertCulling(true);
  camera->Render();
  Engine::GL::SetInvertCulling(false);
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{255, 255, 255, 255}));
  camera->ResetProjectionMatrix();
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{255, 255, 255, 255}));
}

TEST_F(CameraTest, TransparentQueuesDrawBackToFront) {
  auto shader = Shader::Parse(R"({"name": "Test/Glass", "queue": 3000,
    "properties": [{"name": "_Color", "type": "Color"}],
    "passes": [{"blend": ["SrcAlpha", "OneMinusSrcAlpha"], "zWrite": false,
      "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;",
                 "void main() { gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
      "fragment": ["#version 300 es", "precision mediump float;", "uniform vec4 _Color;", "out vec4 c;",
                   "void main() { c = _Color; }"]}]})",
                              "Glass.shader");
  Material nearGlass(shader.get()), farGlass(shader.get());
  nearGlass.SetColor(Color{1, 0, 0, 0.5f});
  farGlass.SetColor(Color{0, 1, 0, 0.5f});
  MakeQuad({0, 0, 0}, &nearGlass);  // made first, so creation order would draw it first
  MakeQuad({0, 0, 1}, &farGlass);
  MakeCamera({0, 0, -1}, Color::black())->Render();
  // Green over black gives 0.5 green and alpha 0.25 + 0.5 = 0.75. Red over that gives 0.5 red,
  // 0.25 green and alpha 0.25 + 0.375 = 0.625, which is 128, 64, 0, 159.
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{128, 64, 0, 159})) << "green first, red over it (front to back gives 64, 128)";
}

TEST_F(CameraTest, TheCullingMaskLeavesOutObjectsOnOtherLayers) {
  auto material = Flat(Color::white());
  Engine::MeshRenderer* quad = MakeQuad({0, 0, 0}, material.get());
  quad->gameObject()->SetLayer(8);
  Camera* camera = MakeCamera({0, 0, -1}, Color::black());
  // Each bit of the mask stands for a layer. This one has every bit but number 8, the quad's
  // layer; the next mask has that bit alone.
  camera->cullingMask = ~(1 << 8);
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 0, 0, 255}));
  camera->cullingMask = 1 << 8;
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{255, 255, 255, 255}));
  quad->SetEnabled(false);
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 0, 0, 255}));
}

TEST_F(CameraTest, AProjectedWorldPointLandsOnTheLitPixel) {
  auto material = Flat(Color::white());
  // The point is off centre in both x and y, so a swapped or flipped axis would land on a
  // different pixel.
  const Vector3 point{0.9f, -0.6f, 4};
  MakeQuad(point, material.get(), 0.6f);
  for (bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    Camera* camera = MakeCamera({0.2f, 0.1f, -1}, Color::black(), orthographic);
    camera->orthographicSize = 2;
    camera->transform()->SetEulerAngles({3, 8, 0});  // off axis, so that a sign slip shows
    camera->Render();
    Vector3 screen = camera->WorldToScreenPoint(point);
    // Screen coordinates are fractional pixels; rounding down gives the pixel that contains the
    // point.
    int x = static_cast<int>(std::floor(screen.x)), y = static_cast<int>(std::floor(screen.y));
    // Keeps both reads below, the point's pixel and its opposite, inside the screen.
    ASSERT_TRUE(x > 0 && x < kSize - 1 && y > 0 && y < kSize - 1) << screen.x << ", " << screen.y;
    EXPECT_EQ(ScreenPixel(x, y), (Bytes4{255, 255, 255, 255}));
    // The pixel opposite through the centre must be black, which catches a projection flipped in
    // both axes.
    EXPECT_EQ(ScreenPixel(kSize - 1 - x, kSize - 1 - y), (Bytes4{0, 0, 0, 255}));

    // The z of the screen point carries the depth, without which the way back to a world position
    // would not be determined.
    Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, point), 0, 1e-3f);
    Engine::Ray ray = camera->ScreenPointToRay(screen);
    Vector3 toPoint = glm::normalize(point - ray.origin);
    // For unit vectors a dot product of 1 means the same direction, so the ray passes through the
    // point.
    EXPECT_NEAR(glm::dot(toPoint, ray.direction), 1, 1e-4f);
    camera->gameObject()->SetActive(false);
  }
}

TEST_F(CameraTest, ImagePassesRunInComponentOrderThroughTemporaries) {
  auto shader = Shader::Parse(kAffineShader, "Affine.shader");
  Material halve(shader.get()), lift(shader.get());
  // With the shader's defaults, halve just multiplies by 0.5 and lift just adds 0.25.
  halve.SetFloat("_Scale", 0.5f);
  lift.SetColor("_Offset", Color{0.25f, 0.25f, 0.25f, 0});
  Camera* camera = MakeCamera({0, 0, -1}, Color::white());
  std::vector<std::string> calls;
  for (auto [name, material] : {std::pair{"halve", &halve}, std::pair{"lift", &lift}}) {
    auto* effect = camera->gameObject()->AddComponent<AffineEffect>();
    effect->SetName(name);
    effect->material = material;
    effect->calls = &calls;
  }
  // Other code may have left temporaries in the pool, so the test compares against this count.
  int pooled = RenderTexture::temporaryCount();
  camera->Render();
  EXPECT_EQ(calls, (std::vector<std::string>{"halve", "lift"}));
  // white * 0.5 (128 in the 8-bit temporary) + 0.25; the other order would clamp to 1 first and give 0.5.
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{192, 192, 192, 255}));
  camera->Render();
  // Two are enough for two effects: one holds the scene, one the result of halve, and lift writes
  // to the screen. Without reuse, the second frame would have raised the count further.
  EXPECT_EQ(RenderTexture::temporaryCount() - pooled, 2) << "the second frame reuses the released temporaries";

  // An effect that throws is logged; the ones after it still run.
  auto* broken = camera->gameObject()->AddComponent<AffineEffect>();
  broken->SetName("broken");
  // It needs no material, since it throws before its blit.
  broken->calls = &calls;
  auto* last = camera->gameObject()->AddComponent<AffineEffect>();
  last->SetName("last");
  last->material = &halve;
  last->calls = &calls;
  calls.clear();
  TestSupport::LogCapture log;
  camera->Render();
  EXPECT_EQ(calls, (std::vector<std::string>{"halve", "lift", "broken", "last"}));
  EXPECT_TRUE(log.Has(Engine::LogType::Exception, "broken effect")) << log.All();
  // The current camera is cleared after the render even though an effect threw.
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, ADrawListAfterImageEffectsDrawsOnTopOfThem) {
  auto shader = Shader::Parse(kAffineShader, "Affine.shader");
  Material toBlue(shader.get());
  // A scale of 0 drops the source picture, so the effect paints its whole target blue whatever was
  // drawn before.
  toBlue.SetFloat("_Scale", 0);
  toBlue.SetColor("_Offset", Color::blue());
  Camera* camera = MakeCamera({0, 0, -1}, Color::black());
  std::vector<std::string> calls;
  auto* effect = camera->gameObject()->AddComponent<AffineEffect>();
  effect->material = &toBlue;
  effect->calls = &calls;

  auto green = Flat(Color::green());
  auto red = Flat(Color::red());
  Engine::MeshRenderer* marker = MakeQuad({0, 0, 0}, green.get(), 0.5f);
  marker->gameObject()->SetLayer(8);
  // The camera itself skips the marker's layer, so any trace of the marker in the picture comes
  // from a draw list.
  camera->cullingMask = ~(1 << 8);
  Reflect::Ref<Engine::CommandBuffer> before(new Engine::CommandBuffer());
  // The list draws with the material passed here, not the marker's own, so red can be told from
  // the green of the later list.
  before->DrawRenderer(marker, red.get());
  Reflect::Ref<Engine::CommandBuffer> after(new Engine::CommandBuffer());
  after->DrawRenderer(marker, green.get());
  camera->AddCommandBuffer(Engine::CameraEvent::BeforeImageEffects, before.Get());
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 0, 255, 255})) << "drawn before the effect, so painted over";

  camera->AddCommandBuffer(Engine::CameraEvent::AfterImageEffects, after.Get());
  // Both lists stay attached, so this render runs red marker, blue effect, green marker, in that
  // order.
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 255, 0, 255}));
  EXPECT_EQ(ScreenPixel(1, 1), (Bytes4{0, 0, 255, 255}));
  EXPECT_EQ(Camera::current(), nullptr);

  // On part of the screen, the effect's result and the list stay in that part.
  MakeCamera({0, 0, -1}, Color::red())->Render();
  camera->rect = {0.5f, 0, 0.5f, 1};
  camera->Render();
  EXPECT_EQ(ScreenPixel(3, 8), (Bytes4{255, 0, 0, 255}));
  // The pixel is low in the right half, below the marker, where the effect's blue has to remain.
  EXPECT_EQ(ScreenPixel(9, 2), (Bytes4{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(12, 8), (Bytes4{0, 255, 0, 255}));
}

TEST_F(CameraTest, ADrawListRunAtOnceUsesItsTemporariesAndReleasesThem) {
  Reflect::Ref<Engine::CommandBuffer> list(new Engine::CommandBuffer());
  // These calls just record; nothing is allocated or drawn until ExecuteNow.
  list->GetTemporaryRT("_Scratch", 4, 4);
  list->SetRenderTarget("_Scratch");
  list->ClearRenderTarget(true, true, Color::green());
  list->Blit("_Scratch", "");
  int pooled = RenderTexture::temporaryCount();
  list->ExecuteNow();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{0, 255, 0, 255}));
  // The temporary's name must not go on resolving as a global texture once the list is done.
  EXPECT_EQ(Shader::GetGlobalTexture("_Scratch"), nullptr);
  // Asking for the same size takes the released texture from the pool. Had the list kept its own,
  // the count would be two higher instead of one.
  RenderTexture* again = RenderTexture::GetTemporary(4, 4);
  EXPECT_EQ(RenderTexture::temporaryCount(), pooled + 1) << "the list's temporary went back to the pool";
  RenderTexture::ReleaseTemporary(again);
}

TEST_F(CameraTest, TheLitShaderTakesTheLightTheAmbientColourAndLinearFog) {
  Material material(Shader::Find("Legacy Shaders/Diffuse"));
  ASSERT_NE(material.shader(), nullptr);
  MakeQuad({0, 0, 0}, &material);
  auto* light = (new GameObject("light"))->AddComponent<Engine::Light>();
  light->intensity = 0.5f;  // shining along +z, onto the quad's front
  // A reference into the active scene, so each later change counts from the next render on.
  Engine::SceneSettings& settings = Engine::SceneManager::GetActiveScene()->settings();
  settings.ambientLight = Color{0.2f, 0.2f, 0.2f, 1};
  Camera* camera = MakeCamera({0, 0, -1}, Color::black());

  camera->Render();
  // 0.2 + 0.5 = 0.7, and 0.7 * 255 = 178.5, rounded up to 179.
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{179, 179, 179, 255})) << "white * (0.2 ambient + 0.5 light)";

  // Turned 90 degrees about y, the light runs parallel to the quad's surface and adds nothing,
  // which leaves 0.2 * 255 = 51.
  light->transform()->SetEulerAngles({0, 90, 0});  // now across the quad
  camera->Render();
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{51, 51, 51, 255})) << "ambient only";

  settings.fog = true;
  settings.fogMode = Engine::FogMode::Linear;
  settings.fogStartDistance = 0;
  settings.fogEndDistance = 2;
  settings.fogColor = Color::blue();
  camera->Render();
  // The camera is 1 unit from the quad and the fog runs from 0 to 2, so half of each colour is
  // fog: red and green 51 / 2 = 25.5, blue (51 + 255) / 2 = 153.
  EXPECT_EQ(ScreenPixel(8, 8), (Bytes4{25, 25, 153, 255})) << "half way into the fog";
}

TEST_F(CameraTest, ASceneMakesCamerasAndMeshesFromTheirFields) {
  Engine::SceneManager::LoadSceneFromText(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Engine.Camera", "fields": {
          "orthographic": true, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 1, 1], "rect": [0, 0, 0.5, 1],
          "cullingMask": 256, "depth": 2}}]},
      {"name": "Box", "components": [{"type": "Engine.MeshFilter", "fields": {"primitive": "Cube"}},
                                     {"type": "Engine.MeshRenderer"}]}]})",
                                          "Camera.unity");
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  // 256 is 1 << 8, layer 8 alone, so this camera leaves out the box, which has no layer set.
  EXPECT_EQ(camera->cullingMask, 256);
  EXPECT_EQ(camera->depth, 2);
  auto* box = GameObject::Find("Box")->GetComponent<Engine::MeshFilter>();
  // The same pointer, since a primitive's mesh is shared and not built anew for each filter.
  EXPECT_EQ(box->sharedMesh(), Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
  // Depth 1 comes before the loaded camera's 2, so red fills the screen first and blue then covers
  // the left half.
  MakeCamera({0, 0, -1}, Color::red())->depth = 1;
  Camera::RenderAll();
  EXPECT_EQ(ScreenPixel(3, 8), (Bytes4{0, 0, 255, 255}));
  EXPECT_EQ(ScreenPixel(12, 8), (Bytes4{255, 0, 0, 255}));
}

TEST_F(CameraTest, AScreenPictureHoldsWhatTheCameraDrew) {
  auto material = Flat(Color::green());
  // Centred at x 0.25 with a size of 0.5, the quad lies in the right half, so a picture mirrored
  // left to right would fail.
  MakeQuad({0.25f, 0, 0}, material.get(), 0.5f);
  MakeCamera({0, 0, -1}, Color::red())->Render();
  Engine::Texture2D picture;
  // The screen is encoded as an image file and decoded again, so the check covers the whole round
  // trip.
  ASSERT_TRUE(picture.LoadImage(Engine::ScreenCapture::EncodeScreen()));
  ASSERT_EQ(picture.width(), kSize);
  EXPECT_EQ(picture.GetPixel(2, 8), Color::red());
  EXPECT_EQ(picture.GetPixel(10, 8), Color::green());
}

TEST_F(CameraTest, ARenderersOwnMaterialIsACopyMadeOnFirstAccess) {
  auto shared = Flat(Color::red());
  Engine::MeshRenderer* a = MakeQuad({0, 0, 0}, shared.get());
  Engine::MeshRenderer* b = MakeQuad({0, 0, 0}, shared.get());
  // The first access copies the shared material and puts the copy in this renderer's slot; later
  // calls return that same copy. Changing it leaves the original, and the other renderer using it,
  // as they were.
  Material* own = a->material();
  ASSERT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial(), own);
  own->SetColor(Color::green());
  EXPECT_EQ(shared->color(), Color::red());
  EXPECT_EQ(b->sharedMaterial(), shared.get());
}

}  // namespace
