#pragma once
// The one physics world of the run: the colliders in it, their bodies on the
// physics server, and the pairs that touched at the last step. Queries sync
// it first; the physics step also sends the trigger and collision messages.
#include <cstdint>

#include "engine/collision/CollisionWorld.h"

namespace Engine {

class Collider;
struct Collision;

class PhysicsWorld {
 public:
  static void Add(Collider& collider);
  // Sends the exits of the pairs the collider was in.
  static void Remove(Collider& collider);
  static void TriggerChanged(Collider& collider);
  static void MarkChanged();

  // Brings every body to its collider's placement, if anything changed since.
  static void Sync();
  static CollisionServer::CollisionWorld& server();
  static Collider* ColliderOf(std::uint32_t body);

  // Syncs, finds the touching pairs and sends enter, stay and exit messages.
  static void Step();

  // The messages to the active behaviours of `self`'s object; `message` is 0
  // enter, 1 stay, 2 exit.
  static void SendTrigger(Collider* self, Collider* other, int message);
  static void SendCollision(Collider* self, const Collision& collision, bool enter);
};

}  // namespace Engine
