// 10 000 textured quads with 100 materials drawn into a small target, through
// materials and Graphics.DrawMeshNow, and through a camera and mesh renderers,
// against the same draws issued straight to the render device with every
// uniform location and device id looked up beforehand; and a camera with no
// renderers against a bare clear. Each round ends by reading a pixel back, so
// the rasterizer's work is inside the time. Prints engine speed / direct speed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/MeshFilter.h"
#include "engine/camera/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/SceneManager.h"
#include "MedianReporter.h"

namespace {

using Engine::Render::RenderDevice;

// The placements form a grid of 100 by 100, so this count fills rows 0 to 99 exactly; draws past
// 10000 would get a y of 1 or more.
constexpr int kDraws = 10000;
// Draw i uses material i % kMaterials, so two draws in a row never share a material and each one
// has to change texture and colour. The channel values m / 100.0f stay below 1 as long as this is
// at most 100.
constexpr int kMaterials = 100;

// With the depth test always passing and depth writes off, a round does not depend on what earlier
// rounds left in the target's depth. StraightToTheDevice finds the three uniforms by these names,
// so a rename has to be made in both places.
const char* kShader = R"({"name": "Bench/Tinted", "properties": [{"name": "_MainTex", "type": "Texture"},
  {"name": "_Color", "type": "Color"}], "passes": [{"zTest": "Always", "zWrite": false,
  "vertex": ["#version 300 es", "uniform mat4 MATRIX_MVP;", "in vec3 a_position;", "in vec2 a_uv;", "out vec2 uv;",
             "void main() { uv = a_uv; gl_Position = MATRIX_MVP * vec4(a_position, 1.0); }"],
  "fragment": ["#version 300 es", "precision mediump float;", "uniform sampler2D _MainTex;", "uniform vec4 _Color;",
               "in vec2 uv;", "out vec4 c;", "void main() { c = texture(_MainTex, uv) * _Color; }"]}]})";

// Owns what the benchmarks share. Materials are built from raw pointers to the shader and the
// textures, and members are destroyed in reverse order, so the materials go before the things they
// point to. Keep the declarations in this order.
struct Scene {
  std::unique_ptr<Engine::Shader> shader;
  std::vector<std::unique_ptr<Engine::Texture2D>> textures;
  std::vector<std::unique_ptr<Engine::Material>> materials;
  std::vector<Engine::Matrix4x4> placements;

  Scene() {
    Engine::GraphicsDevice::Start(64, 64);
    Engine::SceneManager::CreateScene("bench");
    shader = Engine::Shader::Parse(kShader, "bench.shader");
    for (int m = 0; m < kMaterials; ++m) {
      auto texture = std::make_unique<Engine::Texture2D>(8, 8);
      // One colour for each of the 8 x 8 = 64 pixels.
      texture->SetPixels(std::vector<Engine::Color>(64, Engine::Color{m / 100.0f, 0.5f, 1, 1}));
      texture->Apply();
      auto material = std::make_unique<Engine::Material>(shader.get());
      material->SetMainTexture(texture.get());
      material->SetColor(Engine::Color{1, 1, m / 100.0f, 1});
      textures.push_back(std::move(texture));
      materials.push_back(std::move(material));
    }
    for (int i = 0; i < kDraws; ++i) {
      // Column i % 100 and row i / 100 are mapped to -1..0.98 in steps of 0.02. For i = 250 the
      // column is 50 and the row 2, which gives x = 0 and y = -0.96.
      float x = static_cast<float>(i % 100) / 50.0f - 1, y = static_cast<float>(i / 100) / 50.0f - 1;
      // The scale is applied to the quad before the translation, so the matrix keeps the position
      // unscaled in its last column and 0.04 on its diagonal. ThroughCamerasAndRenderers reads
      // both back from there.
      placements.push_back(glm::scale(glm::translate(Engine::Matrix4x4(1), Engine::Vector3(x, y, 0)),
                                      Engine::Vector3(0.04f, 0.04f, 1)));
    }
  }
};

// Built on the first call, by whichever benchmark runs first and before its timed loop, then
// shared by the rest until the program exits.
Scene& scene() {
  static Scene s;
  return s;
}

// Each benchmark calls this once per round, so the cost of the read is on both sides of every
// printed ratio.
void sync() { benchmark::DoNotOptimize(RenderDevice::ReadPixels(0, 0, 1, 1)); }

// An orthographic camera that sees the placements' -1..1 square as the
// direct draws' clip space does, and does not clear, as they do not.
Engine::Camera* makeCamera(Engine::CameraClearFlags clear) {
  // The pointer is not kept by any owner here: the benchmark that asks for a camera also has to
  // remove it, through DestroyImmediate or UnloadAll.
  auto* object = new Engine::GameObject("camera");
  object->transform()->SetPosition(Engine::Vector3(0, 0, -1));
  auto* camera = object->AddComponent<Engine::Camera>();
  camera->orthographic = true;
  // This is half the height of the view, so y runs from -1 to 1; the 64 x 64 target is square,
  // which gives x the same range.
  camera->orthographicSize = 1;
  camera->clearFlags = clear;
  return camera;
}

void CameraWithoutRenderers(benchmark::State& state) {
  // Called only for its effect: it starts the graphics device if no earlier benchmark has.
  scene();
  Engine::Camera* camera = makeCamera(Engine::CameraClearFlags::SolidColor);
  for (auto _ : state) {
    camera->Render();
    // Selects the target that BareClear uses, so that both read their pixel from the same place
    // whatever the camera left selected.
    RenderDevice::SetTarget(0);
    sync();
  }
  // The library may enter this function several times, for its repetitions and to settle the
  // iteration count, so each entry removes the camera it made.
  Engine::Object::DestroyImmediate(camera->gameObject());
}
BENCHMARK(CameraWithoutRenderers)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BareClear(benchmark::State& state) {
  scene();
  const float black[4] = {0, 0, 0, 1};
  for (auto _ : state) {
    RenderDevice::SetTarget(0);
    RenderDevice::Clear(true, true, black);
    sync();
  }
}
// The two sides of a printed ratio are registered with the same time unit; keep it so when
// changing one of them.
BENCHMARK(BareClear)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void ThroughMaterials(benchmark::State& state) {
  Scene& s = scene();
  Engine::Mesh* quad = Engine::Mesh::Primitive(Engine::PrimitiveType::Quad);
  for (auto _ : state) {
    for (int i = 0; i < kDraws; ++i)
      Engine::Graphics::DrawMeshNow(quad, s.placements[i], s.materials[i % kMaterials].get());
    sync();
  }
}
BENCHMARK(ThroughMaterials)->Repetitions(5)->Unit(benchmark::kMillisecond);

void StraightToTheDevice(benchmark::State& state) {
  Scene& s = scene();
  Engine::Render::Id mesh = Engine::Mesh::Primitive(Engine::PrimitiveType::Quad)->NativeMesh();
  const Engine::Shader::Program* program = s.shader->ProgramFor(0, {});
  const Engine::Render::Uniform *mvp = nullptr, *color = nullptr, *sampler = nullptr;
  // Binding by reference makes the saved pointers refer to the program's own entries and not to
  // copies that end with each pass. All three names must be found, as the timed loop dereferences
  // the pointers without a test.
  for (const auto& [uniform, id] : program->uniforms) {
    if (uniform.name == "MATRIX_MVP") mvp = &uniform;
    if (uniform.name == "_Color") color = &uniform;
    if (uniform.name == "_MainTex") sampler = &uniform;
  }
  std::vector<Engine::Render::Id> textures;
  std::vector<Engine::Color> colors;
  for (int m = 0; m < kMaterials; ++m) {
    textures.push_back(s.textures[m]->NativeTexture());
    // Copied out beforehand so that the loop passes an address in this vector and makes no call on
    // the material.
    colors.push_back(s.materials[m]->color());
  }
  const Engine::Render::PassState& passState = s.shader->pass(0).state;
  for (auto _ : state) {
    for (int i = 0; i < kDraws; ++i) {
      int m = i % kMaterials;
      // Program, pass state and sampler are the same for every draw here but are still set each
      // time, so the baseline contains a full set of device calls per quad.
      RenderDevice::UseProgram(program->id, passState);
      RenderDevice::SetUniform(*mvp, glm::value_ptr(s.placements[i]));
      RenderDevice::SetUniform(*color, &colors[m].r);
      RenderDevice::BindTexture(0, textures[m]);
      // The value is the texture unit, and matches the unit 0 that the texture was bound to just
      // above.
      RenderDevice::SetUniform(*sampler, 0);
      RenderDevice::DrawMesh(mesh);
    }
    sync();
  }
}
BENCHMARK(StraightToTheDevice)->Repetitions(5)->Unit(benchmark::kMillisecond);

void ThroughCamerasAndRenderers(benchmark::State& state) {
  Scene& s = scene();
  for (int i = 0; i < kDraws; ++i) {
    auto* object = new Engine::GameObject("quad");
    Engine::Matrix4x4 m = s.placements[i];
    // glm stores matrices by column: m[3] is the translation, and the conversion to Vector3 drops
    // its w. For i = 250 the position is (0, -0.96, 0) and the scale (0.04, 0.04, 1).
    object->transform()->SetPosition(Engine::Vector3(m[3]));
    object->transform()->SetLocalScale(Engine::Vector3(m[0][0], m[1][1], 1));
    object->AddComponent<Engine::MeshFilter>()->SetPrimitive(Engine::PrimitiveType::Quad);
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(s.materials[i % kMaterials].get());
  }
  Engine::Camera* camera = makeCamera(Engine::CameraClearFlags::Nothing);
  for (auto _ : state) {
    camera->Render();
    RenderDevice::SetTarget(0);
    sync();
  }
  // Clears away the quads and the camera, so that the next repetition does not draw them along
  // with its own 10000.
  Engine::SceneManager::UnloadAll();
}
BENCHMARK(ThroughCamerasAndRenderers)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A command-line filter can leave benchmarks out. The test comes first because operator[] would
  // insert a zero for a missing name and the ratio would be meaningless. The medians are times, so
  // direct over engine gives relative speed: 10 ms against 12.5 ms prints 0.80x.
  if (reporter.median.contains("ThroughMaterials") && reporter.median.contains("StraightToTheDevice"))
    std::printf("%d quads, %d materials: materials and DrawMeshNow run at %.2fx the speed of direct device calls\n",
                kDraws, kMaterials, reporter.median["StraightToTheDevice"] / reporter.median["ThroughMaterials"]);
  if (reporter.median.contains("ThroughCamerasAndRenderers") && reporter.median.contains("StraightToTheDevice"))
    std::printf("%d quads, %d materials: a camera and mesh renderers run at %.2fx the speed of direct device calls\n",
                kDraws, kMaterials,
                reporter.median["StraightToTheDevice"] / reporter.median["ThroughCamerasAndRenderers"]);
  if (reporter.median.contains("CameraWithoutRenderers") && reporter.median.contains("BareClear"))
    std::printf("a camera with no renderers runs at %.2fx the speed of a bare clear\n",
                reporter.median["BareClear"] / reporter.median["CameraWithoutRenderers"]);
  benchmark::Shutdown();
  return 0;
}
