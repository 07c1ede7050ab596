/*
 * Checks how shader assets written as JSON are parsed, compiled and chosen. Parse takes the text
 * and a file name for its messages: a fault in the asset comes out as AssetFormatError, a GLSL
 * error as ShaderError. The first two tests run without a device and cover the asset's fields; the
 * others open one, and there sources are compiled by Parse or, for a keyword variant, by a
 * material's SetPass. Shaders can be found by name while they live, and the level-of-detail cap is
 * global, so the device tests clean up both before the device closes.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderError.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AssetFormatError.h"
#include "support/LogCapture.h"

namespace {

using Engine::AssetFormatError;
using Engine::Shader;

// A shader asset whose first pass is `pass` (JSON members, without braces).
std::string withPass(const std::string& pass, const std::string& top = "\"name\": \"Test/Case\",") {
  // The parts are glued together as text, so a non-empty `pass` has to start with a comma and a
  // non-empty `top` has to end with one. In these raw strings \n stays two characters, which the
  // JSON reader turns into a line break; a real break inside a JSON string would be invalid.
  return "{" + top +
         R"( "passes": [{ "vertex": "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
                          "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }")" +
         pass + "}]}";
}

TEST(ShaderAssetTest, FaultsNameTheFileAndTheField) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Paths are built from field names and indices from 0: "Two" is the second blend factor, hence
  // blend[1]. Field names are case-sensitive, so `zwrite` is unknown where `zWrite` is valid. Rows
  // with their own `top` repeat the name, because that argument replaces the default holding it.
  const Case cases[] = {
      {"{", "broken.shader: "},
      {withPass("", ""), "broken.shader: name: a shader needs a name"},
      {R"({"name": "Test/Case", "passes": []})", "broken.shader: passes: a shader needs at least one pass"},
      {R"({"name": "Test/Case", "passes": [{"vertex": "void main() {}", "fragment": "x"}]})",
       "broken.shader: passes[0].vertex: GLSL ES 3.00 source must start with \"#version 300 es\""},
      {withPass(R"(, "blend": ["SrcAlpha", "Two"])"), "broken.shader: passes[0].blend[1]: unknown value 'Two'"},
      {withPass(R"(, "blend": "On")"), "broken.shader: passes[0].blend: \"Off\" or [source factor"},
      {withPass(R"(, "cull": 1)"), "broken.shader: passes[0].cull: name expected, got"},
      {withPass(R"(, "zwrite": false)"), "broken.shader: passes[0].zwrite: unknown field"},
      {withPass(R"(, "stencil": {"ref": 300})"), "broken.shader: passes[0].stencil.ref: 300 is not in 0..255"},
      {withPass("", R"("name": "Test/Case", "lod": "high",)"), "broken.shader: lod: integer expected, got string"},
      {withPass("", R"("name": "Test/Case", "properties": [{"name": "_Color", "type": "Colour"}],)"),
       "broken.shader: properties[0].type: unknown value 'Colour'"},
      {withPass("", R"("name": "Test/Case", "properties": [{"name": "_Color", "type": "Color", "default": [1, 0, 0]}],)"),
       "broken.shader: properties[0].default: a list of 4 numbers expected"},
      {withPass("", R"("name": "Test/Case", "properties": [{"name": "my tex", "type": "Texture"}],)"),
       "broken.shader: properties[0].name: 'my tex' is not a GLSL identifier"},
      {withPass("", R"("name": "Test/Case", "properties": [{"name": "_T", "type": "Texture", "default": "pink"}],)"),
       "broken.shader: properties[0].default: unknown texture 'pink'"},
      {withPass("", R"("name": "Test/Case", "properties": [{"name": "_A", "type": "Float"}, {"name": "_A", "type": "Int"}],)"),
       "broken.shader: properties[1].name: property '_A' is declared twice"},
      // The error's text ends at the NUL in the key; the fault must still come out as the asset's.
      {R"({"name": "Test/Case", "\u0000": 1, "passes": []})", "broken.shader: "},
  };
  for (const Case& c : cases) {
    try {
      Shader::Parse(c.text, "broken.shader");
      // Does not end the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AssetFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what() << "\nexpected: " << c.message;
    }
  }
}

TEST(ShaderAssetTest, AValidAssetKeepsItsStateAndDefaultsWithoutRendering) {
  auto shader = Shader::Parse(withPass(R"(, "name": "ADD", "blend": ["One", "One"], "cull": "Off", "zTest": "Always",
                                          "zWrite": false, "stencil": {"ref": 2, "comp": "Equal", "pass": "IncrSat"})",
                                       R"("name": "Test/Valid", "lod": 300, "queue": 3000, "keywords": ["GLOW"],
                                          "properties": [{"name": "_Tint", "type": "Color", "default": [0.5, 0, 0, 1]},
                                                         {"name": "_Count", "type": "Int", "default": 3}],)"),
                              "valid.shader");
  EXPECT_EQ(shader->name(), "Test/Valid");
  EXPECT_EQ(shader->maximumLOD(), 300);
  EXPECT_EQ(shader->renderQueue(), 3000);
  const Engine::ShaderPass& pass = shader->pass(0);
  EXPECT_EQ(pass.name, "ADD");
  EXPECT_TRUE(pass.state.blend);
  EXPECT_EQ(pass.state.dstFactor, Engine::Render::PassState::Factor::One);
  EXPECT_EQ(pass.state.cull, Engine::Render::PassState::Cull::Off);
  EXPECT_FALSE(pass.state.depthWrite);
  EXPECT_EQ(pass.state.stencilRef, 2);
  EXPECT_EQ(pass.state.stencilPass, Engine::Render::PassState::StencilOp::IncrSat);
  // The material sets neither property, so both values below come from the defaults in the asset.
  Engine::Material material(shader.get());
  EXPECT_EQ(material.GetColor("_Tint"), (Engine::Color{0.5f, 0, 0, 1}));
  EXPECT_EQ(material.GetInt("_Count"), 3);
  EXPECT_EQ(Shader::Find("Test/Valid"), shader.get());
  shader.reset();
  EXPECT_EQ(Shader::Find("Test/Valid"), nullptr) << "a destroyed shader is no longer found";
}

class ShaderOnDevice : public RenderFixture {
 protected:
  // The cap is static: left at 200 or 50, it would rule out shaders with a level of 400 in a later
  // test. Loaded resources go before the base class stops the device, while the context they were
  // made in still exists.
  void TearDown() override {
    Shader::SetGlobalMaximumLOD(INT_MAX);
    Engine::Resources::UnloadAll();
    RenderFixture::TearDown();
  }
};

TEST_F(ShaderOnDevice, AGlslErrorNamesTheShaderThePassAndTheLine) {
  std::string text = R"({"name": "Test/Broken", "passes": [{"name": "MAIN",
      "vertex": "#version 300 es\nin vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }",
      "fragment": ["#version 300 es", "precision mediump float;", "out vec4 c;", "void main() {", "  c = vec4(1.0) + missing;", "}"]}]})";
  try {
    Shader::Parse(text, "Broken.shader");
    FAIL() << "the broken shader loaded";
  } catch (const Engine::ShaderError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("shader 'Test/Broken', pass 0 'MAIN': fragment shader, line 5"), std::string::npos) << message;
    EXPECT_NE(message.find("missing"), std::string::npos) << message;
  }
}

TEST_F(ShaderOnDevice, AnErrorInAKeywordVariantKeepsTheLinesOfTheAsset) {
  auto shader = Shader::Parse(R"({"name": "Test/Variant", "keywords": ["FANCY"], "passes": [{
      "vertex": "#version 300 es\nin vec3 a_position;\nvoid main() { gl_Position = vec4(a_position, 1.0); }",
      "fragment": ["#version 300 es", "precision mediump float;", "out vec4 c;", "void main() {", "#ifdef FANCY",
                   "  c = undeclared;", "#else", "  c = vec4(1.0);", "#endif", "}"]}]})",
                              "Variant.shader");
  Engine::Material material(shader.get());
  EXPECT_TRUE(material.SetPass(0, Engine::Matrix4x4(1)));
  TestSupport::LogCapture log;
  // Parse raised nothing about the FANCY branch; its error comes to light when SetPass first needs
  // that variant. The failure is returned and logged rather than thrown, and the second call fails
  // again without a second entry.
  material.EnableKeyword("FANCY");
  EXPECT_FALSE(material.SetPass(0, Engine::Matrix4x4(1)));
  EXPECT_FALSE(material.SetPass(0, Engine::Matrix4x4(1)));
  ASSERT_EQ(log.Entries().size(), 1u) << "reported once: " << log.All();
  // `c = undeclared;` is the sixth entry, and that number has to hold although FANCY is defined
  // for this variant. The pass has no name, so its index stands in: '0'.
  EXPECT_TRUE(log.Has(Engine::LogType::Error, "pass 0 '0' with keywords FANCY: fragment shader, line 6")) << log.All();
}

TEST_F(ShaderOnDevice, BuiltInShadersAreFoundByNameAndCompile) {
  // Nothing here parses these shaders: Find loads them from the resource folder set here, and
  // TearDown unloads them.
  Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
  for (const char* name : {"Unlit/Color", "Unlit/Texture", "UI/Default", "Particles/Additive"}) {
    Shader* shader = Shader::Find(name);
    ASSERT_NE(shader, nullptr) << name;
    EXPECT_EQ(shader->name(), name);
    Engine::Material material(shader);
    EXPECT_TRUE(material.SetPass(0, Engine::Matrix4x4(1))) << name;
  }
  EXPECT_EQ(Shader::Find("Unlit/Nothing"), nullptr);
}

TEST_F(ShaderOnDevice, AboveTheGlobalLevelOfDetailTheFallbackDrawsOrNothing) {
  auto cheap = Shader::Parse(withPass("", R"("name": "Test/Cheap", "lod": 100,)"), "cheap.shader");
  auto rich = Shader::Parse(withPass("", R"("name": "Test/Rich", "lod": 400, "fallback": "Test/Cheap",)"), "rich.shader");
  auto lonely = Shader::Parse(withPass("", R"("name": "Test/Lonely", "lod": 400,)"), "lonely.shader");
  EXPECT_EQ(rich->Resolve(), rich.get());
  // With a cap of 200, `rich` (400) is out and its fallback `cheap` (100) steps in; `lonely` (400)
  // has no fallback and resolves to null, so its SetPass returns false.
  Shader::SetGlobalMaximumLOD(200);
  EXPECT_FALSE(rich->isSupported());
  EXPECT_EQ(rich->Resolve(), cheap.get());
  EXPECT_EQ(lonely->Resolve(), nullptr);
  Engine::Material material(lonely.get());
  EXPECT_FALSE(material.SetPass(0, Engine::Matrix4x4(1)));
  // Now the fallback is above the cap as well, 100 against 50, so the chain ends in null.
  Shader::SetGlobalMaximumLOD(50);
  EXPECT_EQ(rich->Resolve(), nullptr);
}

}  // namespace
