/*
 * Keeps colliders and server bodies matched and turns contacts into messages. Add gives a collider
 * a body id, which indexes the table that leads back from server results to colliders; Sync pushes
 * changed placements to the server, and Step compares the pairs touching now with those of the
 * last step. Messages run behaviour code that may add or remove colliders, so Step and Remove
 * first finish their own bookkeeping, then deliver from a local list of events. The shared state
 * is one object created on first use.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "reflect/Handle.h"

namespace Engine {
namespace {

// Handles rather than pointers, as a collider may be destroyed between two steps or by an earlier
// message.
struct Pair {
  Reflect::Handle<Collider> a;
  Reflect::Handle<Collider> b;
  bool trigger = false;
  Vector3 point{0};
  Vector3 normal{0};  // from b towards a
};

// The order matters: the values are passed to SendTrigger as 0, 1 and 2.
enum class Message { Enter, Stay, Exit };

struct Event {
  Message message;
  Pair pair;
};

struct State {
  CollisionServer::CollisionWorld server;
  // Body id 0 means no body, so slot 0 stays null.
  std::vector<Collider*> byBody{nullptr};  // index: body id
  std::unordered_map<std::uint64_t, Pair> touching;
  std::uint64_t syncedAt = 0;
  bool changed = true;
};

// Never destroyed: colliders of scenes still alive at exit leave it last.
State& state() {
  static State* s = new State;
  return *s;
}

// The smaller id goes into the upper half, so both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7.
std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return std::uint64_t{a} << 32 | b;
}

bool finitePose(const Vector3& p, const Quaternion& q) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) && std::isfinite(q.y) &&
         std::isfinite(q.z) && std::isfinite(q.w);
}

// Bit for bit, so that a NaN refused once counts as already seen.
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool same(const Vector3& a, const Vector3& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

bool samePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
  return same(p, p2) && same(q.x, q2.x) && same(q.y, q2.y) && same(q.z, q2.z) && same(q.w, q2.w);
}

// Meshes are compared by address, so a new copy of equal triangles counts as a change.
bool sameShape(const CollisionServer::CollisionShape& a, const CollisionServer::CollisionShape& b) {
  return a.kind == b.kind && same(a.halfExtents, b.halfExtents) && same(a.radius, b.radius) &&
         same(a.height, b.height) && a.axis == b.axis && a.mesh == b.mesh && same(a.scale, b.scale);
}

template <class Call>
void sendTo(Collider* self, Call&& call) {
  if (self == nullptr || self->gameObject() == nullptr) return;
  // Listeners are collected first and looked up again before each call, since one handler may
  // destroy or disable the next or change the component list.
  std::vector<Reflect::Handle<MonoBehaviour>> listeners;
  for (MonoBehaviour* m : self->gameObject()->GetComponents<MonoBehaviour>()) listeners.emplace_back(m);
  for (const auto& listener : listeners) {
    MonoBehaviour* m = listener.Get();
    if (m != nullptr && m->isActiveAndEnabled()) Guard([&] { call(*m); });
  }
}

}  // namespace

// Both sides hear it, each of the other collider.
static void deliver(const Event& e) {
  Collider* a = e.pair.a.Get();
  Collider* b = e.pair.b.Get();
  if (a == nullptr || b == nullptr) return;
  // An earlier message may have taken a collider out, and Remove has then sent its exits; a late
  // enter or stay would contradict them. Exits pass, because Remove delivers them once the body is
  // gone.
  if (e.message != Message::Exit && (!a->inWorld() || !b->inWorld())) return;
  if (e.pair.trigger) {
    PhysicsWorld::SendTrigger(a, b, static_cast<int>(e.message));
    PhysicsWorld::SendTrigger(b, a, static_cast<int>(e.message));
    return;
  }
  // Solid pairs have no stay message.
  if (e.message == Message::Stay) return;
  bool enter = e.message == Message::Enter;
  PhysicsWorld::SendCollision(a, Collision{b, e.pair.point, e.pair.normal}, enter);
  // The normal points towards the receiver, so the second side gets it negated: (0, 1, 0) for a
  // becomes (0, -1, 0) for b.
  PhysicsWorld::SendCollision(b, Collision{a, e.pair.point, -e.pair.normal}, enter);
}

void PhysicsWorld::SendTrigger(Collider* self, Collider* other, int message) {
  sendTo(self, [&](MonoBehaviour& m) {
    if (message == 0) m.OnTriggerEnter(other);
    else if (message == 1) m.OnTriggerStay(other);
    else m.OnTriggerExit(other);
  });
}

void PhysicsWorld::SendCollision(Collider* self, const Collision& collision, bool enter) {
  sendTo(self, [&](MonoBehaviour& m) {
    if (enter) m.OnCollisionEnter(collision);
    else m.OnCollisionExit(collision);
  });
}

void PhysicsWorld::Add(Collider& c) {
  if (c.body_ != 0) return;
  State& s = state();
  Collider::Placement p = c.Place();
  int layer = c.gameObject()->layer();
  if (!finitePose(p.position, p.rotation)) {
    Debug::LogError("'" + c.gameObject()->name() + "' stays out of the physics world: its placement is not finite");
    return;
  }
  try {
    // On a throw body_ keeps 0, so a later Add tries again.
    c.body_ = s.server.AddBody(p.shape, p.position, p.rotation, layer, c.isTrigger());
  } catch (const std::invalid_argument& e) {
    Debug::LogError("'" + c.gameObject()->name() + "' stays out of the physics world: " + e.what());
    return;
  }
  if (s.byBody.size() <= c.body_) s.byBody.resize(c.body_ + 1, nullptr);
  s.byBody[c.body_] = &c;
  c.placed_ = std::move(p);
  c.placedLayer_ = layer;
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.body_ == 0) return;
  State& s = state();
  const std::uint32_t body = c.body_;
  std::vector<Event> exits;
  for (auto it = s.touching.begin(); it != s.touching.end();) {
    std::uint32_t a = static_cast<std::uint32_t>(it->first >> 32), b = static_cast<std::uint32_t>(it->first);
    if (a == body || b == body) {
      exits.push_back({Message::Exit, it->second});
      it = s.touching.erase(it);
    } else {
      ++it;
    }
  }
  // Body, slot and id are cleared before the exits go out, so a handler that calls Remove again
  // returns at once.
  s.server.RemoveBody(body);
  s.byBody[body] = nullptr;
  c.body_ = 0;
  for (const Event& e : exits) deliver(e);
}

// Only the server's flag changes here; the next Step ends and restarts the touching pairs whose
// kind this alters.
void PhysicsWorld::TriggerChanged(Collider& c) { state().server.SetTrigger(c.body_, c.isTrigger()); }

void PhysicsWorld::MarkChanged() { state().changed = true; }

void PhysicsWorld::Sync() {
  State& s = state();
  // The count covers changed transforms, `changed` what MarkChanged reports; either one forces a
  // pass over all bodies.
  if (!s.changed && s.syncedAt == Transform::changeCount()) return;
  for (Collider* c : s.byBody) {
    if (c == nullptr) continue;
    // A refused shape or placement is logged once: it stays recorded as placed
    // until it changes, while the body keeps what it had.
    Collider::Placement p = c->Place();
    try {
      if (!sameShape(p.shape, c->placed_.shape)) s.server.SetShape(c->body_, p.shape);
    } catch (const std::invalid_argument& e) {
      Debug::LogError("'" + c->gameObject()->name() + "' keeps its former collision shape: " + e.what());
    }
    if (!samePose(p.position, p.rotation, c->placed_.position, c->placed_.rotation)) {
      if (finitePose(p.position, p.rotation)) s.server.SetPose(c->body_, p.position, p.rotation);
      else Debug::LogError("'" + c->gameObject()->name() + "' keeps its former place: its placement is not finite");
    }
    int layer = c->gameObject()->layer();
    if (layer != c->placedLayer_) s.server.SetLayer(c->body_, layer);
    c->placed_ = std::move(p);
    c->placedLayer_ = layer;
  }
  s.syncedAt = Transform::changeCount();
  s.changed = false;
}

CollisionServer::CollisionWorld& PhysicsWorld::server() { return state().server; }

Collider* PhysicsWorld::ColliderOf(std::uint32_t body) {
  const State& s = state();
  return body < s.byBody.size() ? s.byBody[body] : nullptr;
}

void PhysicsWorld::Step() {
  Sync();
  State& s = state();
  std::unordered_map<std::uint64_t, Pair> now;
  for (const CollisionServer::CollisionContact& contact : s.server.Contacts()) {
    Collider* a = ColliderOf(contact.a);
    Collider* b = ColliderOf(contact.b);
    if (a == nullptr || b == nullptr) continue;
    bool trigger = a->isTrigger() || b->isTrigger();
    // Solid pairs count only if at least one side has a Rigidbody attached; trigger pairs need
    // none.
    if (!trigger && a->attachedRigidbody() == nullptr && b->attachedRigidbody() == nullptr) continue;
    // emplace keeps the first contact of a pair if the server lists several.
    now.emplace(keyOf(contact.a, contact.b), Pair{a, b, trigger, contact.point, contact.normal});
  }
  std::vector<Event> events;
  for (auto& [key, pair] : now) {
    auto was = s.touching.find(key);
    if (was == s.touching.end()) {
      events.push_back({Message::Enter, pair});
    } else if (was->second.trigger != pair.trigger) {
      // A pair that changed between trigger and solid ends as the old kind, then begins as the
      // new.
      events.push_back({Message::Exit, was->second});
      events.push_back({Message::Enter, pair});
    } else {
      events.push_back({Message::Stay, pair});
    }
  }
  for (auto& [key, pair] : s.touching)
    if (!now.contains(key)) events.push_back({Message::Exit, pair});
  // Stored before delivery, so that a handler removing a collider finds this step's pairs and
  // Remove can send their exits.
  s.touching = std::move(now);
  for (const Event& e : events) deliver(e);
}

}  // namespace Engine
