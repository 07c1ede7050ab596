/*
 * Draws small pictures on the render device and compares single pixels with worked-out colours. A
 * shader is found among the resources or parsed from text, a material carries its values, and
 * DrawMeshNow or Blit draws into the active target, from which the pixels are read back. That
 * target is shared state: Blit and SetActive change it for the draws and reads that follow.
 * Shaders and textures are handed over as plain pointers, so they have to outlive the drawing that
 * uses them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"

namespace {

using Engine::Color;
using Engine::Graphics;
using Engine::Material;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::RenderTexture;
using Engine::Shader;
using Engine::Texture2D;
using Bytes4 = std::vector<std::uint8_t>;

// The unit quad reaches from -0.5 to 0.5; doubled, it reaches from -1 to 1, which is the whole of
// clip space, so it fills any target without a camera.
const Matrix4x4 kCoverTarget = glm::scale(Matrix4x4(1), Engine::Vector3(2, 2, 1));

// Adds the application's shader files to the base fixture. The base is set up first and torn down
// last, so resources are loaded and unloaded while it is still in place.
class GraphicsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
  }
  void TearDown() override {
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }

  // 2x2 texels: red, green along the bottom; blue, white along the top.
  static std::unique_ptr<Texture2D> Corners() {
    auto texture = std::make_unique<Texture2D>(2, 2, Engine::TextureFormat::RGBA32);
    texture->SetPixels({Color::red(), Color::green(), Color::blue(), Color::white()});
    // Point filtering keeps neighbouring texels from mixing, which lets the tests compare exact
    // colours.
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->Apply();
    return texture;
  }
};

TEST_F(GraphicsTest, ATexturedQuadShowsEachTexelInItsCorner) {
  auto texture = Corners();
  Material material(Shader::Find("Unlit/Texture"));
  material.SetMainTexture(texture.get());
  Engine::GL::Clear(true, true, Color::black());
  Graphics::DrawMeshNow(Mesh::Primitive(Engine::PrimitiveType::Quad), kCoverTarget, &material);
  // The screen is 16 pixels wide and y counts from the bottom, so each texel covers 8 by 8 pixels.
  // Pixels 2 and 13 lie well inside the two halves, away from the borders between texels.
  EXPECT_EQ(PixelAt(2, 2), (Bytes4{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(13, 2), (Bytes4{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(2, 13), (Bytes4{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(13, 13), (Bytes4{255, 255, 255, 255}));
}

TEST_F(GraphicsTest, AQuadSeenFromBehindIsCulled) {
  Material material(Shader::Find("Unlit/Color"));
  material.SetColor(Color::green());
  Engine::GL::Clear(true, true, Color::black());
  // A negative x scale mirrors the quad and reverses the winding of its triangles, so its front
  // faces away from the viewer.
  Matrix4x4 mirrored = glm::scale(Matrix4x4(1), Engine::Vector3(-2, 2, 1));
  Graphics::DrawMeshNow(Mesh::Primitive(Engine::PrimitiveType::Quad), mirrored, &material);
  EXPECT_EQ(PixelAt(8, 8), (Bytes4{0, 0, 0, 255}));
  // Drawing the same material unmirrored shows that the black above came from culling and not from
  // a draw that failed for another reason.
  Graphics::DrawMeshNow(Mesh::Primitive(Engine::PrimitiveType::Quad), kCoverTarget, &material);
  EXPECT_EQ(PixelAt(8, 8), (Bytes4{0, 255, 0, 255}));
}

// Pass 0 tints by _Tint (doubled with the keyword BRIGHT); pass 1 inverts.
const char* kTintShader = R"({"name": "Test/Tint", "keywords": ["BRIGHT"],
  "properties": [{"name": "_MainTex", "type": "Texture"}, {"name": "_Tint", "type": "Color", "default": [1, 1, 1, 1]}],
  "passes": [
    {"name": "TINT", "zTest": "Always", "zWrite": false, "cull": "Off",
     "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
                "void main() { uv = a_uv; gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
     "fragment": ["#version 300 es", "precision mediump float;", "uniform sampler2D _MainTex;", "uniform vec4 _Tint;",
                  "in vec2 uv;", "out vec4 c;",
                  "void main() {", "  c = texture(_MainTex, uv) * _Tint;", "#ifdef BRIGHT", "  c.rgb *= 2.0;", "#endif", "}"]},
    {"name": "INVERT", "zTest": "Always", "zWrite": false, "cull": "Off",
     "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
                "void main() { uv = a_uv; gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
     "fragment": ["#version 300 es", "precision mediump float;", "uniform sampler2D _MainTex;", "in vec2 uv;",
                  "out vec4 c;", "void main() { c = vec4(1.0) - texture(_MainTex, uv); c.a = 1.0; }"]}]})";

TEST_F(GraphicsTest, BlitDrawsThroughTheChosenPassWithTheMaterialsProperties) {
  // The material only receives a plain pointer, so this owner has to stay alive as long as the
  // material is used.
  auto shader = Shader::Parse(kTintShader, "Tint.shader");
  Material material(shader.get());
  material.SetColor("_Tint", Color{0.5f, 0.25f, 1, 1});
  auto source = std::make_unique<Texture2D>(4, 4);
  source->SetPixels(std::vector<Color>(16, Color{1, 1, 0.5f, 1}));
  source->Apply();
  RenderTexture* dest = RenderTexture::GetTemporary(4, 4);

  Graphics::Blit(source.get(), dest, &material, 0);
  EXPECT_EQ(RenderTexture::active(), dest);
  // Texel times tint: red 1 * 0.5 = 0.5 and blue 0.5 * 1 = 0.5 both round to 128, green 1 * 0.25 =
  // 0.25 rounds to 64.
  EXPECT_EQ(PixelAt(1, 1), (Bytes4{128, 64, 128, 255}));

  material.EnableKeyword("BRIGHT");
  Graphics::Blit(source.get(), dest, &material, 0);
  // BRIGHT doubles the colour before it is stored: 0.5 becomes 1 (255) and 0.25 becomes 0.5 (128).
  // Alpha is not doubled.
  EXPECT_EQ(PixelAt(1, 1), (Bytes4{255, 128, 255, 255}));

  // A null destination means the screen. The source is now the result of the draw before, so pass
  // 1 inverts 255, 128, 255 to 0, 127, 0 and sets alpha to 1.
  Graphics::Blit(dest, nullptr, &material, 1);
  EXPECT_EQ(RenderTexture::active(), nullptr);
  EXPECT_EQ(PixelAt(8, 8), (Bytes4{0, 127, 0, 255}));
  RenderTexture::ReleaseTemporary(dest);
}

// The matrix picks its first column with the vector; the int gates the output.
TEST_F(GraphicsTest, IntVectorAndMatrixPropertiesReachTheirUniforms) {
  auto shader = Shader::Parse(R"({"name": "Test/Kinds", "properties": [{"name": "_M", "type": "Matrix"},
      {"name": "_V", "type": "Vector"}, {"name": "_I", "type": "Int"}], "passes": [{"zTest": "Always",
      "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;",
                 "void main() { gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
      "fragment": ["#version 300 es", "precision mediump float;", "uniform mat4 _M;", "uniform vec4 _V;",
                   "uniform int _I;", "out vec4 c;", "void main() { c = _I == 3 ? _M * _V : vec4(0.0); }"]}]})",
                              "Kinds.shader");
  Material material(shader.get());
  Matrix4x4 m(0);
  // glm stores matrices by column, so m[0] is the first column. Multiplied by (1, 0, 0, 0) it
  // comes out whole; a matrix uploaded transposed would give (0.25, 0, 0, 0) instead.
  m[0] = Engine::Vector4(0.25f, 0.5f, 0.75f, 1);
  material.SetMatrix("_M", m);
  material.SetVector("_V", Engine::Vector4(1, 0, 0, 0));
  Mesh* quad = Mesh::Primitive(Engine::PrimitiveType::Quad);
  Graphics::DrawMeshNow(quad, kCoverTarget, &material);
  // _I has not been set and has no default in the shader text, so it must read as 0. That is not
  // 3, and the output is zero even in alpha.
  EXPECT_EQ(PixelAt(4, 4), (Bytes4{0, 0, 0, 0}));
  material.SetInt("_I", 3);
  Graphics::DrawMeshNow(quad, kCoverTarget, &material);
  // 0.25, 0.5 and 0.75 times 255 are 63.75, 127.5 and 191.25, stored as 64, 128 and 191.
  EXPECT_EQ(PixelAt(4, 4), (Bytes4{64, 128, 191, 255}));
}

TEST_F(GraphicsTest, AGlobalValueReachesUniformsTheMaterialLeavesUnset) {
  auto shader = Shader::Parse(R"({"name": "Test/Global", "passes": [{"zTest": "Always",
      "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;",
                 "void main() { gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
      "fragment": ["#version 300 es", "precision mediump float;", "uniform vec4 _SceneTint;", "uniform sampler2D _Ramp;",
                   "out vec4 c;", "void main() { c = _SceneTint * texture(_Ramp, vec2(0.5)); }"]}]})",
                              "Global.shader");
  Texture2D ramp(1, 1);
  ramp.SetPixel(0, 0, Color{1, 0.5f, 1, 1});
  // The shader text declares no properties, so neither uniform has a default there, and both
  // values can come only from the globals.
  Shader::SetGlobalColor("_SceneTint", Color{0, 1, 1, 1});
  Shader::SetGlobalTexture("_Ramp", &ramp);
  Material shared(shader.get()), own(shader.get());
  own.SetColor("_SceneTint", Color{1, 0, 0, 1});
  Mesh* quad = Mesh::Primitive(Engine::PrimitiveType::Quad);
  Graphics::DrawMeshNow(quad, kCoverTarget, &shared);
  // Tint (0, 1, 1) times ramp (1, 0.5, 1) gives (0, 0.5, 1).
  EXPECT_EQ(PixelAt(4, 4), (Bytes4{0, 128, 255, 255}));
  Graphics::DrawMeshNow(quad, kCoverTarget, &own);
  // Only the tint is replaced. The ramp still comes from the global texture, and its halved green
  // does not show because the material's tint has no green.
  EXPECT_EQ(PixelAt(4, 4), (Bytes4{255, 0, 0, 255})) << "the material's own value wins";
}

TEST_F(GraphicsTest, BlitWithoutAMaterialCopiesTheTexels) {
  auto texture = Corners();
  // The target has the size of the source, so each pixel takes exactly one texel and the copy can
  // be compared byte for byte.
  RenderTexture target(2, 2, 0);
  Graphics::Blit(texture.get(), &target);
  Texture2D read(2, 2);
  // ReadPixels reads the active target, which the Blit has just set to this one; a change of
  // target in between would read other pixels.
  read.ReadPixels({0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(read.pixels32(), texture->pixels32());
}

TEST_F(GraphicsTest, TheNearerQuadWinsWhereTheTargetHasDepth) {
  Material green(Shader::Find("Unlit/Color")), red(Shader::Find("Unlit/Color"));
  green.SetColor(Color::green());
  red.SetColor(Color::red());
  Mesh* quad = Mesh::Primitive(Engine::PrimitiveType::Quad);
  // No projection is applied, so z goes straight into clip space and the smaller value is nearer:
  // green at 0.2 lies in front of red at 0.6.
  auto at = [](float z) { return glm::translate(Matrix4x4(1), Engine::Vector3(0, 0, z)) * kCoverTarget; };
  for (int depth : {0, 16, 24}) {
    RenderTexture target(4, 4, depth);
    RenderTexture::SetActive(&target);
    Engine::GL::Clear(true, true, Color::black());
    Graphics::DrawMeshNow(quad, at(0.2f), &green);
    Graphics::DrawMeshNow(quad, at(0.6f), &red);
    // Red is drawn second. Without a depth buffer the later draw wins; with 16 or 24 bits red
    // fails the depth test and green stays.
    EXPECT_EQ(PixelAt(1, 1), depth == 0 ? (Bytes4{255, 0, 0, 255}) : (Bytes4{0, 255, 0, 255})) << depth;
  }
  RenderTexture::SetActive(nullptr);
}

TEST_F(GraphicsTest, WrapModeDecidesWhatLiesPastTheEdge) {
  Texture2D texture(2, 1);
  texture.SetPixels({Color::red(), Color::green()});
  texture.SetFilterMode(Engine::FilterMode::Point);
  Mesh* quad = Mesh::Primitive(Engine::PrimitiveType::Quad);
  Mesh twice;  // u runs from 0 to 2
  twice.SetVertices(quad->vertices());
  twice.SetTriangles(quad->triangles());
  // The entries follow the order of the quad's vertices. Pixel 10 of 16 has its centre at 10.5 /
  // 16 = 0.656, which doubles to u = 1.3125. Repeat keeps the fraction 0.3125, in the red half
  // below 0.5, while Clamp stays at the green edge.
  twice.SetUv({{0, 0}, {2, 0}, {0, 1}, {2, 1}});
  Material material(Shader::Find("Unlit/Texture"));
  material.SetMainTexture(&texture);
  for (auto [mode, right] : {std::pair{Engine::TextureWrapMode::Repeat, Bytes4{255, 0, 0, 255}},
                             std::pair{Engine::TextureWrapMode::Clamp, Bytes4{0, 255, 0, 255}}}) {
    // Each round applies the texture again after changing the mode, before the draw that has to
    // show it.
    texture.SetWrapMode(mode);
    texture.Apply();
    Graphics::DrawMeshNow(&twice, kCoverTarget, &material);
    EXPECT_EQ(PixelAt(10, 8), right) << static_cast<int>(mode);  // u = 1.31: texel 0 again, or the edge texel
  }
}

// 8x8 texels, blue but for the 4 in the middle: drawn onto one pixel, the
// texture without mipmaps gives the middle texels, with them the average.
TEST_F(GraphicsTest, MipmapsAreMadeOnRequest) {
  // Draws the texture onto a single pixel and returns that pixel. The pixel samples at the centre
  // of the texture, where texels 3 and 4 meet in both directions, so the red block fills all four
  // texels around that point.
  auto shrink = [](bool mipChain, bool updateMipmaps = true) {
    Texture2D texture(8, 8, Engine::TextureFormat::RGBA32, mipChain);
    std::vector<Color> texels(64, Color::blue());
    for (int y = 3; y < 5; ++y)
      for (int x = 3; x < 5; ++x) texels[static_cast<std::size_t>(y * 8 + x)] = Color::red();
    texture.SetPixels(texels);
    texture.Apply(updateMipmaps);
    Material material(Shader::Find("Unlit/Texture"));
    material.SetMainTexture(&texture);
    RenderTexture target(1, 1, 0);
    RenderTexture::SetActive(&target);
    Graphics::DrawMeshNow(Mesh::Primitive(Engine::PrimitiveType::Quad), kCoverTarget, &material);
    std::vector<std::uint8_t> pixel = PixelAt(0, 0);
    // The target is local to this lambda, so it must stop being the active one before it is
    // destroyed on return.
    RenderTexture::SetActive(nullptr);
    return pixel;
  };
  EXPECT_EQ(shrink(false), (Bytes4{255, 0, 0, 255}));
  std::vector<std::uint8_t> averaged = shrink(true);
  // 4 of 64 texels are red: 255 * 4 / 64 is about 16, and blue keeps 255 * 60 / 64, about 239. The
  // tolerance of 2 leaves room for rounding at each level.
  EXPECT_NEAR(averaged[0], 16, 2);
  EXPECT_NEAR(averaged[2], 239, 2);
  EXPECT_EQ(shrink(true, false), averaged) << "a new device texture gets its levels even so";
}

TEST_F(GraphicsTest, AMeshThatCannotBeDrawnIsLoggedAndSkipped) {
  TestSupport::LogCapture log;
  Mesh mesh;
  mesh.SetName("broken");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // With three vertices the valid indices are 0 to 2, so the entry at position 2 is out of range.
  mesh.SetTriangles({0, 1, 3});
  Material material(Shader::Find("Unlit/Color"));
  // The draw must not throw: the fault goes to the log, as the mesh's name followed by the same
  // wording that Mesh::Problem gives.
  Graphics::DrawMeshNow(&mesh, kCoverTarget, &material);
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "Mesh 'broken': triangles[2]: index 3 is not a vertex")) << log.All();
}

}  // namespace
