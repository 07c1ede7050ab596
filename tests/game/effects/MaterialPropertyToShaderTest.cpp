/*
 * Checks a wrapper that writes shader properties by name to the material of one renderer. The
 * fixture gives a renderer a shared material built from a small inline shader; the tests write
 * through the wrapper and then compare its material with the shared one. Further tests cover
 * unknown names, a destroyed or null renderer, and clearing. A separate test without the fixture
 * compares a table of property ids with the ids the engine gives for the names.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/MaterialPropertyToShader.h"
#include "game/effects/ShaderParms.h"

namespace {

using Engine::Color;
using Game::Runtime::MaterialPropertyToShader;

// The defaults, white and 0.25, are also the values the tests expect in the untouched shared
// material and, for the colour, after a clear.
constexpr const char* kShader = R"({"name": "Test/Flash",
  "properties": [
    {"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]},
    {"name": "_BurnAmount", "type": "Float", "default": 0.25}
  ],
  "passes": [{"vertex": "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }",
              "fragment": "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }"}]})";

class MaterialPropertyToShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::SceneManager::CreateScene("flash test");
    shader_ = Engine::Shader::Parse(kShader, "Flash.shader");
    shared_ = std::make_unique<Engine::Material>(shader_.get());
    object_ = new Engine::GameObject("body");
    renderer_ = object_->AddComponent<Engine::MeshRenderer>();
    renderer_->SetSharedMaterial(shared_.get());
  }
  void TearDown() override { Engine::SceneManager::UnloadAll(); }

  // The material is built from a raw pointer to the shader, so the shader is declared first:
  // members are destroyed in reverse order and the material goes before it.
  std::unique_ptr<Engine::Shader> shader_;
  std::unique_ptr<Engine::Material> shared_;
  Engine::GameObject* object_ = nullptr;
  Engine::MeshRenderer* renderer_ = nullptr;
};

TEST_F(MaterialPropertyToShaderTest, WritesReachTheRenderersOwnCopyAndLeaveTheSharedMaterial) {
  MaterialPropertyToShader props(renderer_);
  ASSERT_NE(props.material(), nullptr);
  EXPECT_NE(props.material(), shared_.get());
  EXPECT_EQ(renderer_->material(), props.material());

  props.SetColor("_Color", Color{1, 0, 0, 1});
  props.SetFloat("_BurnAmount", 0.75f);
  // The overload with three numbers fills in an alpha of 1 and replaces the red written two lines
  // earlier.
  props.SetColor("_Color", 0.5f, 0.25f, 0);

  EXPECT_EQ(props.material()->GetColor("_Color"), (Color{0.5f, 0.25f, 0, 1}));
  EXPECT_FLOAT_EQ(props.material()->GetFloat("_BurnAmount"), 0.75f);
  EXPECT_EQ(shared_->GetColor("_Color"), (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(shared_->GetFloat("_BurnAmount"), 0.25f);
}

TEST_F(MaterialPropertyToShaderTest, UnknownPropertiesAndGoneRenderersAreSkipped) {
  MaterialPropertyToShader props(renderer_);
  EXPECT_TRUE(props.HasProperty("_Color"));
  EXPECT_FALSE(props.HasProperty("_OutLineColor"));
  props.SetColor("_OutLineColor", Color{1, 0, 0, 1});
  // Writing an unknown name is a silent no-op; it does not add the property to the material.
  EXPECT_FALSE(props.material()->HasProperty("_OutLineColor"));

  // The wrapper outlives its renderer here, so each later call has to notice that the renderer is
  // gone and not use what it kept from before.
  Engine::Object::DestroyImmediate(renderer_);
  EXPECT_FALSE(props.CheckRender());
  EXPECT_FALSE(props.HasProperty("_Color"));
  props.SetFloat("_BurnAmount", 1);  // must not reach a destroyed material

  MaterialPropertyToShader none(nullptr);
  EXPECT_FALSE(none.CheckRender());
  none.SetFloat("_BurnAmount", 1);
  EXPECT_EQ(none.material(), nullptr);
}

TEST_F(MaterialPropertyToShaderTest, ClearedOverridesLastUntilTheNextWriteThenGoBack) {
  MaterialPropertyToShader props(renderer_);
  props.SetColor("_Color", Color{1, 0, 0, 1});
  // Clear alone leaves the red visible on the material. The next write, even to another property,
  // first drops the cleared values, so the colour falls back to white while the new 0.5 stays.
  props.Clear();
  EXPECT_EQ(props.material()->GetColor("_Color"), (Color{1, 0, 0, 1}));

  props.SetFloat("_BurnAmount", 0.5f);
  EXPECT_EQ(props.material()->GetColor("_Color"), (Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(props.material()->GetFloat("_BurnAmount"), 0.5f);
}

TEST(ShaderParmsTest, IdsAreTheEnginesIdsOfTheNames) {
  const auto& p = Game::Runtime::ShaderParms::Get();
  struct Case {
    int id;
    const char* name;
  };
  const Case cases[] = {{p.BLOOM_OFFSETS, "_offsets"},     {p.BLOOM_TEX, "_BlurTex"},
                        {p.MOVIE_BORDER_CENTER, "_Center"}, {p.TOON_MAPPING_AVGINTENSITY, "_AverageIntensity"},
                        {p.DARK_POWER, "_DarkPower"},       {p.OUT_LINE_COLOR, "_OutLineColor"},
                        {p.HOME_THRESHOLD, "_Threshold"},   {p.ROLE_DARK_COLOR, "_MainColor"},
                        {p.ROLE_DARK_CONTRAST, "_Contrast"}};
  // The name is added to the message so that a failure tells which entry of the table is wrong.
  for (const Case& c : cases) EXPECT_EQ(c.id, Engine::Shader::PropertyToID(c.name)) << c.name;
  EXPECT_NE(p.MOVIE_BORDER_MIN, p.MOVIE_BORDER_MAX);
}

}  // namespace
