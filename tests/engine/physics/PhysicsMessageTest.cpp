// Trigger and collision messages of the physics step: once per entry and
// exit, to both objects, also when one is disabled or destroyed inside.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/EngineTypes.h"
#include "engine/frame/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/player/Player.h"
#include "reflect/Registry.h"
#include "support/PlayerFrames.h"

namespace {

using Engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The listeners write here without knowing the fixture. The list is static and outlives a test,
// which is why SetUp clears it.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// Writes the messages it receives as text, such as "zone.TriggerEnter(visitor)": first the object
// that heard it, then the other one.
class Listener : public Engine::MonoBehaviour {
  REFLECT_CLASS(Listener, Engine::MonoBehaviour)
 public:
  // There are no fields to reflect; the class is registered only as a type.
  static void Bind(Reflect::ClassBuilder<Listener>&) {}
  // Off by default, because a stay message comes with each physics step inside and would swamp the
  // entries and exits.
  bool stays = false;

 protected:
  void note(const char* what, const std::string& other) {
    journal().push_back(gameObject()->name() + "." + what + "(" + other + ")");
  }
  void OnTriggerEnter(Engine::Collider* other) override { note("TriggerEnter", other->gameObject()->name()); }
  void OnTriggerStay(Engine::Collider* other) override {
    if (stays) note("TriggerStay", other->gameObject()->name());
  }
  void OnTriggerExit(Engine::Collider* other) override { note("TriggerExit", other->gameObject()->name()); }
  void OnCollisionEnter(const Engine::Collision& c) override { note("CollisionEnter", c.gameObject()->name()); }
  void OnCollisionExit(const Engine::Collision& c) override { note("CollisionExit", c.gameObject()->name()); }
};

// Tests move objects, run frames and then take the journal. A frame of 0.02 s holds one physics
// step unless a test changes the fixed step.
class PhysicsMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's types come first, since the listener registered next derives from one of them.
    Engine::RegisterTypes();
    Reflect::Registry::Register<Listener>("Test", "PhysicsListener");
    journal().clear();
  }
  // Hands over the entries and leaves the journal empty, so an expectation covers just what was
  // heard since the last take.
  std::vector<std::string> take() { return std::exchange(journal(), {}); }
  // The boxes keep their default size, one unit across, so one at x 0 overlaps another up to
  // nearly x 1. Tests use 0.2 to 0.8 for inside and 5 for apart.
  GameObject* object(const std::string& name, float x, bool trigger) {
    auto* g = new GameObject(name);
    g->transform()->SetPosition({x, 0, 0});
    g->AddComponent<Engine::BoxCollider>()->SetIsTrigger(trigger);
    g->AddComponent<Listener>();
    return g;
  }
  void frames(int n) { TestSupport::PlayerFrames::Run(player, n); }
  Engine::Player player{{.fixedDt = 0.02, .unpaced = true}};
};

// Neither object has a Rigidbody, yet the trigger reports: moving the transform is enough for the
// next step to notice.
TEST_F(PhysicsMessages, ATriggerTellsBothSidesOfEachEntryAndExitOnce) {
  object("zone", 0, true);
  GameObject* visitor = object("visitor", 5, false);
  frames(2);
  EXPECT_THAT(take(), IsEmpty());
  visitor->GetComponent<Listener>()->stays = true;
  visitor->transform()->SetPosition({0.5f, 0, 0});
  frames(1);
  // The order of the two sides is left open. Staying is already switched on for the visitor, so
  // this also shows that the entering step sends no stay message.
  EXPECT_THAT(take(), UnorderedElementsAre("zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)"));
  frames(2);
  // One stay for each of two steps, and only from the visitor, as the zone's flag is off.
  EXPECT_THAT(take(), ElementsAre("visitor.TriggerStay(zone)", "visitor.TriggerStay(zone)"));
  visitor->GetComponent<Listener>()->stays = false;
  visitor->transform()->SetPosition({0.2f, 0, 0});  // still inside: no new entry
  frames(3);
  EXPECT_THAT(take(), IsEmpty());
  visitor->transform()->SetPosition({5, 0, 0});
  frames(2);
  EXPECT_THAT(take(), UnorderedElementsAre("zone.TriggerExit(visitor)", "visitor.TriggerExit(zone)"));
}

TEST_F(PhysicsMessages, AnObjectDisabledInsideGetsItsExitOnceAndEntersAgainWhenBack) {
  object("zone", 0, true);
  GameObject* visitor = object("visitor", 0.5f, false);
  frames(1);
  take();
  // No frame runs between this and the check, so the exit must be sent from within SetActive.
  visitor->SetActive(false);
  // At once, to the side still there: the visitor's own behaviours are off.
  EXPECT_THAT(take(), ElementsAre("zone.TriggerExit(visitor)"));
  // The next steps find the pair gone, and must not report the same exit a second time.
  frames(3);
  EXPECT_THAT(take(), IsEmpty());
  visitor->SetActive(true);
  frames(1);
  EXPECT_THAT(take(), UnorderedElementsAre("zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)"));
  // Only the collider switched off: both hear the exit.
  visitor->GetComponent<Engine::BoxCollider>()->SetEnabled(false);
  // Here the visitor's object stays active, so its listener hears the exit too, again without a
  // frame.
  EXPECT_THAT(take(), UnorderedElementsAre("visitor.TriggerExit(zone)", "zone.TriggerExit(visitor)"));
  frames(2);
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsMessages, AnObjectDestroyedInsideGivesOneExit) {
  object("zone", 0, true);
  GameObject* visitor = object("visitor", 0.5f, false);
  frames(1);
  take();
  // Destroy only marks the object; the pointer must not be used once the next frame has run.
  GameObject::Destroy(visitor);
  frames(1);  // destroyed at the frame's end, its behaviours still there to hear it
  EXPECT_THAT(take(), UnorderedElementsAre("zone.TriggerExit(visitor)", "visitor.TriggerExit(zone)"));
  frames(2);
  EXPECT_THAT(take(), IsEmpty());
}

TEST_F(PhysicsMessages, SolidCollidersReportCollisionsOnlyWithARigidbody) {
  object("wall", 0, false);
  GameObject* ball = object("ball", 0.8f, false);
  frames(2);
  EXPECT_THAT(take(), IsEmpty()) << "two static colliders say nothing";
  // Moved clear before it gets its Rigidbody, so that the contact that follows is a new entry and
  // not an old overlap.
  ball->transform()->SetPosition({5, 0, 0});
  ball->AddComponent<Engine::Rigidbody>();
  frames(1);
  ball->transform()->SetPosition({0.8f, 0, 0});
  // Two frames in contact still give a single entry for each side.
  frames(2);
  EXPECT_THAT(take(), UnorderedElementsAre("wall.CollisionEnter(ball)", "ball.CollisionEnter(wall)"));
  ball->transform()->SetPosition({5, 0, 0});
  frames(1);
  EXPECT_THAT(take(), UnorderedElementsAre("wall.CollisionExit(ball)", "ball.CollisionExit(wall)"));
}

TEST_F(PhysicsMessages, IgnoredLayerPairsNeverMeet) {
  GameObject* zone = object("zone", 0, true);
  GameObject* visitor = object("visitor", 0.5f, false);
  zone->SetLayer(8);
  visitor->SetLayer(9);
  Engine::Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(9, 8));
  frames(2);
  EXPECT_THAT(take(), IsEmpty());
  // False lets the pair meet again. The boxes overlapped all along, so the entry comes at the next
  // step without a move.
  Engine::Physics::IgnoreLayerCollision(9, 8, false);
  frames(1);
  EXPECT_THAT(take(), UnorderedElementsAre("zone.TriggerEnter(visitor)", "visitor.TriggerEnter(zone)"));
  // Layers run from 0 to 31, so 32 is the first number out of range.
  EXPECT_THROW(Engine::Physics::IgnoreLayerCollision(8, 32), std::out_of_range);
}

TEST_F(PhysicsMessages, ThePhysicsStepRunsOncePerFixedStep) {
  GameObject* zone = object("zone", 0, true);
  // Only the zone reports its stays, so one entry stands for one physics step.
  zone->GetComponent<Listener>()->stays = true;
  object("visitor", 0.5f, false);
  frames(1);
  // Throws away the messages of the entry, leaving only the stays to count.
  take();
  Engine::Time::SetFixedDeltaTime(0.01f);  // two steps in each frame of 0.02
  frames(1);
  EXPECT_THAT(take(), ElementsAre("zone.TriggerStay(visitor)", "zone.TriggerStay(visitor)"));
}

}  // namespace
