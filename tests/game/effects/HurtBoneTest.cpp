/*
 * Checks how a hit tilts a bone about z and how that tilt dies away over the following frames. A
 * helper component sets the bone upright in every Update, so the tilt left after a frame is what
 * the tested component put on top of that pose. The tests call Hurt by hand, step a fixed 1/60 s
 * clock and read the z of the local rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/player/Player.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/HurtBone.h"
#include "reflect/Registry.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::QuaternionMath;
using Game::Runtime::HurtBone;

// Poses the bone upright in every Update, as an animator would before the late updates.
class UprightPose : public Engine::MonoBehaviour {
  REFLECT_CLASS(UprightPose, Engine::MonoBehaviour)
 public:
  static void Bind(Reflect::ClassBuilder<UprightPose>&) {}

 protected:
  void Update() override { transform()->SetLocalRotation(QuaternionMath::identity()); }
};

class HurtBoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reflect::Registry::Register<UprightPose>("Test", "UprightPose");
    Engine::SceneManager::CreateScene("bone test");
    auto* bone = new Engine::GameObject("Bip001 Spine");
    bone->AddComponent<UprightPose>();
    hurt = bone->AddComponent<HurtBone>();
  }
  void TearDown() override { Engine::SceneManager::UnloadAll(); }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  float tiltZ() const { return hurt->transform()->localRotation().z; }

  Engine::Player player{{.fixedDt = 1.0 / 60, .unpaced = true}};
  HurtBone* hurt = nullptr;
};

TEST_F(HurtBoneTest, AHitJoltsTheBoneAndTheJoltFadesBackIntoThePose) {
  frames(1);
  EXPECT_EQ(hurt->baseTransform.Get(), hurt->transform());
  EXPECT_FLOAT_EQ(tiltZ(), 0);

  hurt->Hurt();
  EXPECT_FLOAT_EQ(hurt->angelDrag, 0.3f);
  frames(1);
  // angelDrag 0.3 lerps a sixth of the way to 0; the pose (0, 0, 0.25, 1) is
  // blended a sixth of the way back to upright and normalised.
  EXPECT_NEAR(hurt->angelDrag, 0.25f, 1e-6);
  EXPECT_NEAR(hurt->m_LastRot.z, 0.25f, 1e-6);
  const float z = 0.25f * 5 / 6;
  // The blended rotation (0, 0, z, 1) is divided by its length: z is about 0.2083, the length
  // about 1.0215, so the tilt read back is about 0.204.
  EXPECT_NEAR(tiltZ(), z / std::sqrt(1 + z * z), 1e-5);
  EXPECT_NEAR(hurt->transform()->localRotation().x, 0, 1e-6);

  float last = tiltZ();
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_LT(tiltZ(), last) << "frame " << i;
    last = tiltZ();
  }
  EXPECT_LT(tiltZ(), 0.001f);
}

TEST_F(HurtBoneTest, ResetStopsTheJoltAtOnceAndNoBoneMeansNoChange) {
  frames(1);
  hurt->Hurt();
  hurt->Reset();
  frames(1);
  EXPECT_FLOAT_EQ(tiltZ(), 0);

  hurt->baseTransform = nullptr;
  hurt->Hurt();
  // With the pose switched off nothing else writes the rotation, so a z of 0 after two frames
  // means the component left the bone alone. The drag staying at 0.3 shows that the fade does not
  // advance without a bone either.
  hurt->gameObject()->GetComponent<UprightPose>()->SetEnabled(false);
  frames(2);
  EXPECT_FLOAT_EQ(hurt->angelDrag, 0.3f);
  EXPECT_FLOAT_EQ(tiltZ(), 0);
}

}  // namespace
