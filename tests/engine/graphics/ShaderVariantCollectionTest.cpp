/*
 * Checks lists of shader variants, a variant being a shader name with a set of keywords, and their
 * compiling ahead of the first draw. The asset tests parse JSON without a device. The warm-up
 * tests parse a two-pass shader on a device, call WarmUp and then count links with
 * RenderDevice::ProgramsLinked: a draw that links nothing found its programs ready. The shader has
 * to live through the draws and go before the device does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderVariantCollection.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AssetFormatError.h"
#include "support/LogCapture.h"

namespace {

using Engine::ShaderVariantCollection;
using Engine::Render::RenderDevice;

TEST(ShaderVariantCollectionAsset, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Indices name the offending entry: in [[], [3]] it is the first keyword of the second variant,
  // variants[1][0]. A variant is a set, so ["Y", "X"] repeats ["X", "Y"], and the later one is
  // blamed.
  const Case cases[] = {
      {"[", "warm.shadervariants: "},
      {"[]", "warm.shadervariants: object expected, got list"},
      {"{}", "warm.shadervariants: shaders: missing"},
      {R"({"shaders": {}})", "warm.shadervariants: shaders: list expected, got"},
      {R"({"shaders": [], "name": "x"})", "warm.shadervariants: name: unknown field"},
      {R"({"shaders": [{"variants": [[]]}]})", "warm.shadervariants: shaders[0].shader: missing"},
      {R"({"shaders": [{"shader": "", "variants": [[]]}]})", "warm.shadervariants: shaders[0].shader: a shader name expected"},
      {R"({"shaders": [{"shader": "A"}]})", "warm.shadervariants: shaders[0].variants: missing"},
      {R"({"shaders": [{"shader": "A", "variants": []}]})",
       "warm.shadervariants: shaders[0].variants: a shader needs at least one variant"},
      {R"({"shaders": [{"shader": "A", "variants": ["FOG"]}]})",
       "warm.shadervariants: shaders[0].variants[0]: list of keywords expected, got string"},
      {R"({"shaders": [{"shader": "A", "variants": [[], [3]]}]})",
       "warm.shadervariants: shaders[0].variants[1][0]: string expected, got integer"},
      {R"({"shaders": [{"shader": "A", "variants": [["a b"]]}]})",
       "warm.shadervariants: shaders[0].variants[0][0]: 'a b' is not a keyword"},
      {R"({"shaders": [{"shader": "A", "variants": [["X", "X"]]}]})",
       "warm.shadervariants: shaders[0].variants[0][1]: keyword 'X' is given twice"},
      {R"({"shaders": [{"shader": "A", "variants": [["X", "Y"], ["Y", "X"]]}]})",
       "warm.shadervariants: shaders[0].variants[1]: the same keywords are listed before"},
      {R"({"shaders": [{"shader": "A", "variants": [[]]}, {"shader": "A", "variants": [["X"]]}]})",
       "warm.shadervariants: shaders[1].shader: shader 'A' is listed twice"},
      {R"({"shaders": [{"shader": "A", "variants": [[]], "pass": 0}]})", "warm.shadervariants: shaders[0].pass: unknown field"},
  };
  for (const Case& c : cases) {
    try {
      ShaderVariantCollection::Parse(c.text, "warm.shadervariants");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Engine::AssetFormatError& e) {
      // rfind from position 0 can match at the start alone, so the message must begin with the
      // expected text; what follows it is free.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(ShaderVariantCollectionAsset, CountsShadersAndVariantsWhateverTheKeywordOrder) {
  auto collection = ShaderVariantCollection::Parse(R"({"shaders": [
      {"shader": "Legacy Shaders/Diffuse", "variants": [[], ["FOG_LINEAR"]]},
      {"shader": "Test/Lit", "variants": [["B", "A"]]}]})",
                                                   "warm.shadervariants");
  EXPECT_EQ(collection->shaderCount(), 2);
  // Two variants of the first shader, one of them without keywords, and one of the second. Neither
  // shader is loaded: Parse does not need the names to exist.
  EXPECT_EQ(collection->variantCount(), 3);
  // Keywords come back sorted, so {"B", "A"} from the asset and {"A", "B"} below are the same
  // variant.
  EXPECT_EQ(collection->variants()[2].keywords, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(collection->Add("Test/Lit", {"A", "B"})) << "held already";
  EXPECT_TRUE(collection->Add("Test/Lit", {"A"}));
  EXPECT_EQ(collection->variantCount(), 4);
  collection->Clear();
  EXPECT_EQ(collection->shaderCount(), 0);
  EXPECT_EQ(collection->variantCount(), 0);
  collection->WarmUp();
  EXPECT_FALSE(collection->isWarmedUp()) << "nothing is compiled while rendering is off";
}

class ShaderVariantWarmUp : public RenderFixture {
 protected:
  void SetUp() override {
    // The device has to run first, because parsing compiles the shader on it. The second pass
    // tests no keyword, yet still links a program of its own for RED and for GREEN.
    RenderFixture::SetUp();
    shader_ = Engine::Shader::Parse(R"json({"name": "Test/Keyworded", "keywords": ["RED", "GREEN"], "passes": [
        {"vertex": "#version 300 es\nuniform mat4 MATRIX_MVP;\nin vec3 a_position;\nvoid main() { gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }",
         "fragment": ["#version 300 es", "precision mediump float;", "out vec4 c;", "void main() {",
                      "#if defined(RED)", "  c = vec4(1.0, 0.0, 0.0, 1.0);", "#elif defined(GREEN)",
                      "  c = vec4(0.0, 1.0, 0.0, 1.0);", "#else", "  c = vec4(1.0);", "#endif", "}"]},
        {"vertex": "#version 300 es\nin vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }",
         "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(0.5); }"}]})json",
                                    "Keyworded.shader");
  }
  void TearDown() override {
    // Frees the programs while the device they belong to still runs.
    shader_.reset();
    RenderFixture::TearDown();
  }

  // Links made by one draw of each pass with `keyword` on; the first pass is drawn last, over the whole target.
  long LinksOfADraw(const std::string& keyword) {
    // A fresh material for each call, so a draw without links shows that programs outlive the
    // material that first needed them. The counter is a running total, hence the difference
    // returned.
    Engine::Material material(shader_.get());
    material.EnableKeyword(keyword);
    long before = RenderDevice::ProgramsLinked();
    Engine::Graphics::DrawMeshNow(Engine::Mesh::Primitive(Engine::PrimitiveType::Quad), Engine::Matrix4x4(1), &material, 1);
    Engine::Graphics::DrawMeshNow(Engine::Mesh::Primitive(Engine::PrimitiveType::Quad),
                                  glm::scale(Engine::Matrix4x4(1), Engine::Vector3(2, 2, 1)), &material, 0);
    return RenderDevice::ProgramsLinked() - before;
  }

  std::unique_ptr<Engine::Shader> shader_;
};

TEST_F(ShaderVariantWarmUp, AWarmedVariantDrawsWithoutLinkingAndAColdOneLinksOnce) {
  ShaderVariantCollection collection;
  collection.Add(shader_.get(), {"RED"});
  EXPECT_TRUE(collection.Contains(shader_.get(), {"RED"}));
  EXPECT_FALSE(collection.Contains(shader_.get(), {"GREEN"}));
  // Read after SetUp, so links made while parsing the shader are left out.
  long before = RenderDevice::ProgramsLinked();
  collection.WarmUp();
  EXPECT_EQ(RenderDevice::ProgramsLinked() - before, 2) << "both passes of the RED variant";
  EXPECT_TRUE(collection.isWarmedUp());

  EXPECT_EQ(LinksOfADraw("RED"), 0);
  EXPECT_EQ(PixelAt(8, 8), (std::vector<std::uint8_t>{255, 0, 0, 255})) << "the warmed program is the one drawn";
  // The first GREEN draw links one program for each of the two passes; the next one finds both,
  // even with a new material.
  EXPECT_EQ(LinksOfADraw("GREEN"), 2) << "not in the collection";
  EXPECT_EQ(LinksOfADraw("GREEN"), 0);

  before = RenderDevice::ProgramsLinked();
  collection.WarmUp();
  EXPECT_EQ(RenderDevice::ProgramsLinked(), before) << "a second warm-up finds them compiled";
  // The pair is a variant apart from RED alone and GREEN alone, so it has yet to be compiled.
  collection.Add(shader_.get(), {"GREEN", "RED"});
  EXPECT_FALSE(collection.isWarmedUp()) << "a variant added since";
}

TEST_F(ShaderVariantWarmUp, AMissingShaderIsLoggedAndTheRestWarmUp) {
  Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
  auto collection = ShaderVariantCollection::Parse(R"({"shaders": [
      {"shader": "Test/Nowhere", "variants": [[]]},
      {"shader": "Test/Keyworded", "variants": [["GREEN"]]}]})",
                                                   "warm.shadervariants");
  TestSupport::LogCapture log;
  // The missing shader is listed first, so GREEN being ready afterwards shows that WarmUp goes on
  // past it. Test/Keyworded is found by name because the fixture holds it. One gap is enough to
  // keep isWarmedUp false.
  collection->WarmUp();
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "ShaderVariantCollection 'warm.shadervariants': no shader 'Test/Nowhere'"))
      << log.All();
  EXPECT_FALSE(collection->isWarmedUp());
  EXPECT_EQ(LinksOfADraw("GREEN"), 0);
  // This fixture's TearDown does not unload resources, so it happens here, before the device
  // stops.
  Engine::Resources::UnloadAll();
}

}  // namespace
