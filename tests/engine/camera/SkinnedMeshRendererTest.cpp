/*
 * Renders a small strip skinned to two bones and checks its pixels and bounds. SetUp builds body,
 * bones and mesh, and takes the bind poses while the bones stand in their first places. The tests
 * then move or destroy a bone, or replace the weights, render, and sample single texels with
 * LitAt(). The expected places follow from blending the bones' movements by vertex weight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderFixture.h"
#include "engine/graphics/Shader.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/LogCapture.h"

namespace {

using Engine::BoneWeight;
using Engine::Camera;
using Engine::GameObject;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Transform;
using Engine::Vector3;

BoneWeight only(int bone) {
  BoneWeight w;
  w.boneIndex0 = bone;
  w.weight0 = 1;
  return w;
}

// A vertex weighted this way takes the mean of both bones' movements: if one bone rises by 0.5 and
// the other stays, it rises by 0.25.
BoneWeight halves(int a, int b) {
  BoneWeight w;
  w.boneIndex0 = a, w.weight0 = 0.5f;
  w.boneIndex1 = b, w.weight1 = 0.5f;
  return w;
}

// A 2 x 1 strip facing the camera: its left end follows bone 0, its right end
// bone 1, its middle both. The bones sit at x -0.5 and 0.5 under the renderer.
class SkinnedMeshRendererTest : public testing::Test {
 protected:
  static constexpr int kSize = 32;

  void SetUp() override {
    Engine::GraphicsDevice::Start(kSize, kSize);
    Engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/src/app/resources");
    Engine::SceneManager::CreateScene("skinning test");
    auto* eye = new GameObject("camera");
    eye->transform()->SetPosition({0, 0, -5});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    // This is half the height of the view, so on the square target the world from -1 to 1 fills
    // both axes, at 16 texels to a unit.
    camera->orthographicSize = 1;
    camera->backgroundColor = Engine::Color::black();

    material_ = std::make_unique<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    auto* body = new GameObject("body");
    renderer_ = body->AddComponent<Engine::SkinnedMeshRenderer>();
    renderer_->SetSharedMaterial(material_.get());
    for (float x : {-0.5f, 0.5f}) {
      auto* bone = new GameObject("bone");
      bone->transform()->SetParent(body->transform());
      bone->transform()->SetLocalPosition({x, 0, 0});
      bones_.push_back(bone->transform());
    }
    mesh_ = std::make_unique<Mesh>();
    // Three pairs of vertices, left, middle and right; the weights below follow the same order.
    mesh_->SetVertices({{-1, -0.5f, 0}, {-1, 0.5f, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {1, 0.5f, 0}, {1, -0.5f, 0}});
    mesh_->SetTriangles({0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5});
    mesh_->SetBoneWeights({only(0), only(0), halves(0, 1), halves(0, 1), only(1), only(1)});
    std::vector<Matrix4x4> poses;
    // A bind pose takes a vertex from the body's space through the world into the bone's space.
    // For bone 1 at x 0.5, the corner (1, 0.5) becomes (0.5, 0.5). It must be taken before a bone
    // moves, or the moved pose would count as the rest pose.
    for (Transform* bone : bones_) poses.push_back(bone->worldToLocalMatrix() * body->transform()->localToWorldMatrix());
    mesh_->SetBindposes(poses);
    renderer_->SetSharedMesh(mesh_.get());
    renderer_->SetBones(bones_);
    renderer_->SetRootBone(bones_[0]);
  }
  void TearDown() override {
    // The renderer holds bare pointers to mesh and material, so the scene is unloaded before they
    // are freed.
    Engine::SceneManager::UnloadAll();
    material_.reset();
    mesh_.reset();
    Engine::Resources::UnloadAll();
    Engine::GraphicsDevice::Stop();
  }

  // Whether the texel at world point (x, y) is lit after a rendering.
  static bool LitAt(float x, float y) {
    // World -1 to 1 becomes texel 0 to 32: (0.75, -0.4) gives (28, 9). A coordinate of 1 would
    // already fall off the target.
    int px = static_cast<int>((x + 1) * kSize / 2), py = static_cast<int>((y + 1) * kSize / 2);
    Engine::Render::RenderDevice::SetTarget(0);
    // Red alone decides, which is enough because the background is black.
    return Engine::Render::RenderDevice::ReadPixels(px, py, 1, 1)[0] > 0;
  }

  std::unique_ptr<Engine::Material> material_;
  std::unique_ptr<Mesh> mesh_;
  Engine::SkinnedMeshRenderer* renderer_ = nullptr;
  std::vector<Transform*> bones_;
};

TEST_F(SkinnedMeshRendererTest, InItsBindPoseItDrawsAsBuilt) {
  Camera::RenderAll();
  EXPECT_TRUE(LitAt(-0.75f, 0) && LitAt(0.75f, 0) && LitAt(0.75f, -0.4f));
  EXPECT_FALSE(LitAt(0.75f, 0.75f) || LitAt(-0.75f, -0.75f));
  EXPECT_NEAR(renderer_->bounds().max().y, 0.5f, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, AMovedBoneMovesItsPixelsAndTheBounds) {
  // The right end now spans y 0 to 1 and the middle -0.25 to 0.75. At x 0.75 the strip therefore
  // reaches from about -0.06 to 0.94, which lights 0.75 and leaves -0.4 dark.
  bones_[1]->SetLocalPosition({0.5f, 0.5f, 0});
  Camera::RenderAll();
  EXPECT_TRUE(LitAt(0.75f, 0.75f)) << "the right end went up";
  EXPECT_FALSE(LitAt(0.75f, -0.4f)) << "and left its old place";
  EXPECT_TRUE(LitAt(-0.75f, 0) && !LitAt(-0.75f, 0.75f)) << "the left end stays";
  EXPECT_NEAR(renderer_->bounds().max().y, 1.0f, 1e-5f);
  // The lowest point is still the bottom of the left end, which follows the unmoved bone 0.
  EXPECT_NEAR(renderer_->bounds().min().y, -0.5f, 1e-5f);

  // Moving the whole body moves all of it: the bones are its children.
  renderer_->transform()->SetPosition({0, -0.5f, 0});
  Camera::RenderAll();
  EXPECT_TRUE(LitAt(0.75f, 0.25f));
  EXPECT_FALSE(LitAt(0.75f, 0.75f));
  EXPECT_NEAR(renderer_->bounds().max().y, 0.5f, 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, ADestroyedBoneLeavesItsVerticesWithTheRenderer) {
  // The bone is raised first so that the test can tell the two outcomes apart: vertices left at
  // the bone's last pose would light (0.75, 0.75), while those following the renderer fall back to
  // y -0.5 to 0.5.
  bones_[1]->SetLocalPosition({0.5f, 0.5f, 0});
  Engine::Object::DestroyImmediate(bones_[1]->gameObject());
  EXPECT_EQ(renderer_->bones()[1], nullptr);
  Camera::RenderAll();
  EXPECT_TRUE(LitAt(0.75f, 0) && !LitAt(0.75f, 0.75f));
}

TEST_F(SkinnedMeshRendererTest, BadBoneWeightsAreLoggedAndNothingIsDrawn) {
  struct Case {
    BoneWeight weight;
    const char* problem;
  };
  BoneWeight negative = only(0);
  negative.weight2 = -1;
  // With two bind poses the valid indices are 0 and 1, so 2 is the first one too high. The texts
  // are searched for within the message, so they may be just a part of it.
  const Case cases[] = {
      {only(2), "boneWeights[0]: boneIndex0 2 has no bind pose (2 bind poses)"},
      {only(-1), "boneWeights[0]: boneIndex0 -1 has no bind pose"},
      {negative, "boneWeights[0]: weight2 must be a number of 0 or more"},
  };
  for (const Case& c : cases) {
    std::vector<BoneWeight> weights = mesh_->boneWeights();
    // The same entry is overwritten in each round, so an earlier bad weight does not carry over.
    weights[0] = c.weight;
    mesh_->SetBoneWeights(weights);
    EXPECT_NE(mesh_->Problem().find(c.problem), std::string::npos) << mesh_->Problem();
    TestSupport::LogCapture log;
    Camera::RenderAll();
    EXPECT_TRUE(log.Has(Engine::LogType::Error, c.problem)) << log.All();
    // The sampled point lies in the right half, which vertex 0 does not touch: one bad weight
    // keeps the whole mesh from being drawn.
    EXPECT_FALSE(LitAt(0.75f, 0));
  }
  // An unused index (weight 0) may point anywhere.
  BoneWeight unused = only(1);
  unused.boneIndex3 = 99;
  mesh_->SetBoneWeights(std::vector<BoneWeight>(6, unused));
  EXPECT_EQ(mesh_->Problem(), "");
  // The count is checked against the vertices too, and a wrong one is reported through Problem()
  // rather than refused by the setter.
  mesh_->SetBoneWeights({only(0)});
  EXPECT_EQ(mesh_->Problem(), "boneWeights: 1 for 6 vertices");
}

}  // namespace
