/*
 * Checks rotation maths and the placement of parent and child transforms against vectors worked
 * out by hand. The axes are x right, y up and z forward, with angles in degrees. The Euler and
 * quaternion tests use plain values, while the EngineHierarchy tests share a parent and child
 * built anew in SetUp.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"

namespace EngineTest {
namespace {

using Engine::Quaternion;
using Engine::QuaternionMath;
using Engine::Vector3;

// Compares each component on its own with an absolute tolerance. Angles are not wrapped, so
// 359.999 counts as far from 0; the angle checks pass 1e-3, as degrees are larger numbers with
// coarser rounding.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << Engine::Vector3Math::ToString(actual);
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << Engine::Vector3Math::ToString(actual);
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << Engine::Vector3Math::ToString(actual);
}

const Vector3 kRight{1, 0, 0}, kLeft{-1, 0, 0}, kUp{0, 1, 0}, kDown{0, -1, 0}, kForward{0, 0, 1}, kBack{0, 0, -1};

TEST(EngineEuler, TurnsAboutZThenXThenYWithPositiveYTurningRight) {
  struct Case {
    Vector3 euler, input, expected;
  } cases[] = {
      {{0, 90, 0}, kForward, kRight},   // seen from above, clockwise
      {{0, -90, 0}, kForward, kLeft},
      {{90, 0, 0}, kForward, kDown},    // pitching down
      {{0, 0, 90}, kRight, kUp},
      {{90, 90, 0}, kForward, kDown},   // x before y: y then x would give right
      {{0, 90, 90}, kUp, kForward},     // z before y: y then z would give left
      {{0, 180, 0}, kRight, kLeft},
  };
  // Traced for {0, 90, 90} on up: the z turn takes up to left, then the y turn takes left to
  // forward.
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::Vector3Math::ToString(c.euler));
    expectNear(QuaternionMath::Euler(c.euler) * c.input, c.expected);
  }
}

TEST(EngineEuler, AnglesComeBackInZeroTo360AndRebuildTheSameRotation) {
  // With x at 90 or -90, y and z turn about the same axis, so many angle triples give one
  // rotation. That is why the test rebuilds the rotation and compares it, not the angles
  // themselves.
  const Vector3 cases[] = {{10, 20, 30}, {-30, 45, -60}, {0, 370, 0}, {80, -100, 200}, {90, 30, 0}, {-90, 0, 0}};
  for (const Vector3& euler : cases) {
    SCOPED_TRACE(Engine::Vector3Math::ToString(euler));
    Quaternion q = QuaternionMath::Euler(euler);
    Vector3 back = QuaternionMath::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      // Strict on purpose: a tiny negative angle plus 360 rounds to exactly 360 in a float.
      EXPECT_LT(back[i], 360.0f);
    }
    EXPECT_TRUE(QuaternionMath::Equals(QuaternionMath::Euler(back), q)) << Engine::Vector3Math::ToString(back);
  }
  // Away from those poles the triple itself can be checked: -30 comes back as 330 and -60 as 300.
  expectNear(QuaternionMath::EulerAngles(QuaternionMath::Euler(-30, 45, -60)), {330, 45, 300}, 1e-3f);
}

TEST(EngineQuaternion, LookRotationAngleAndFromTo) {
  expectNear(QuaternionMath::LookRotation(kRight) * kForward, kRight);
  expectNear(QuaternionMath::LookRotation({0, 0, -1}) * kUp, kUp);
  // Looking straight up still gives a rotation, with some perpendicular up.
  expectNear(QuaternionMath::LookRotation(kUp) * kForward, kUp);
  // A zero direction has nothing to look along and gives the identity.
  EXPECT_TRUE(QuaternionMath::Equals(QuaternionMath::LookRotation({0, 0, 0}), QuaternionMath::identity()));
  EXPECT_NEAR(QuaternionMath::Angle(QuaternionMath::identity(), QuaternionMath::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // For equal rotations the dot product can round past 1, where an unclamped acos gives NaN;
  // EXPECT_NEAR fails on NaN.
  EXPECT_NEAR(QuaternionMath::Angle(QuaternionMath::Euler(0, 10, 0), QuaternionMath::Euler(0, 10, 0)), 0.0f, 1e-3f);
  // Opposite vectors have a zero cross product, so the turning axis cannot come from it.
  expectNear(QuaternionMath::FromToRotation(kForward, kBack) * kForward, kBack);
  expectNear(QuaternionMath::FromToRotation(kUp, kRight) * kUp, kRight);
}

// The parent is moved, turned and scaled at once, so leaving out a part, or applying them in the
// wrong order, moves the child's expected place. The child keeps its own rotation and scale and
// sits one unit along the parent's x.
class EngineHierarchy : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::RegisterTypes();
    parent = new Engine::GameObject("parent");
    child = new Engine::GameObject("child");
    child->transform()->SetParent(parent->transform(), false);
    Engine::Transform* p = parent->transform();
    p->SetLocalPosition({1, 2, 3});
    p->SetLocalEulerAngles({0, 90, 0});
    p->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({1, 0, 0});
  }
  Engine::GameObject* parent = nullptr;
  Engine::GameObject* child = nullptr;
};

TEST_F(EngineHierarchy, WorldPlacementComposesParentScaleRotationAndPosition) {
  Engine::Transform* t = child->transform();
  // Local x, scaled by 2, turned right by 90 degrees, points back.
  expectNear(t->position(), {1, 2, 1});
  expectNear(t->forward(), kRight);
  expectNear(t->right(), kBack);
  expectNear(t->lossyScale(), {2, 2, 2});
  // (0, 0, 1) doubles to (0, 0, 2), turns right to (2, 0, 0), and the parent's (1, 2, 3) is added.
  expectNear(parent->transform()->TransformPoint({0, 0, 1}), {3, 2, 3});
  expectNear(parent->transform()->InverseTransformPoint({3, 2, 3}), {0, 0, 1});
  expectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);

  t->SetPosition({1, 2, 5});
  // The world offset (0, 0, 2) is turned back to (-2, 0, 0) and halved.
  expectNear(t->localPosition(), {-1, 0, 0});
  t->SetRotation(QuaternionMath::identity());
  // The local turn must cancel the parent's 90 degrees: -90, read back as 270.
  expectNear(t->localEulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST_F(EngineHierarchy, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
  Engine::Transform* t = child->transform();
  Vector3 world = t->position();
  // Without a second argument the world placement is kept, so the parent's scale of 2 moves into
  // the child's local scale.
  t->SetParent(nullptr);
  EXPECT_EQ(t->parent(), nullptr);
  expectNear(t->position(), world);
  expectNear(t->localScale(), {2, 2, 2});
  expectNear(t->forward(), kRight);

  t->SetParent(parent->transform(), false);
  expectNear(t->localPosition(), world);
  // The old world position (1, 2, 1) is now read as local, which puts the child at (3, 6, 1).
  expectNear(t->position(), parent->transform()->TransformPoint(world));
}

TEST_F(EngineHierarchy, ACycleIsRefusedAndSiblingOrderCanChange) {
  // The request would put the parent under its own child; both links stay as they were.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr);
  EXPECT_EQ(child->transform()->parent(), parent->transform());

  auto* second = new Engine::GameObject("second");
  second->transform()->SetParent(parent->transform());
  EXPECT_EQ(parent->transform()->GetChild(1), second->transform());
  // Moves the child from index 0 to 1, and `second` slides down to 0.
  child->transform()->SetAsLastSibling();
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 1);
  EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
  EXPECT_THROW(parent->transform()->GetChild(2), std::out_of_range);
}

TEST_F(EngineHierarchy, LookAtTurnsForwardTowardsTheTarget) {
  Engine::Transform* t = child->transform();
  t->SetParent(nullptr);
  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{5, 0, 0});
  expectNear(t->forward(), kRight);
  expectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);
  t->LookAt(Vector3{0, 5, 5});
  expectNear(t->forward(), Engine::Vector3Math::Normalize({0, 1, 1}));
  // The target lies 45 degrees up. Positive x pitches down, so the angle is -45, read back as 315.
  expectNear(t->eulerAngles(), {315, 0, 0}, 1e-3f);
}

}  // namespace
}  // namespace EngineTest
