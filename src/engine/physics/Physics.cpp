/*
 * Turns queries into calls on the collision server and its answers back into colliders. Casts
 * first reduce their direction and range to a unit vector and a length, then sync the world, ask
 * the server and scale the returned fractions by that same length. Overlaps need no line and yield
 * colliders only. Syncing must come before the server is asked, or bodies would still stand where
 * the last sync left them. The trigger default is one process-wide flag, read by queries that pass
 * UseGlobal.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// Casts reach this far at most, so that Bullet is never handed an infinite end.
constexpr float kLongestCast = 1e5f;

// Holds the default behind a reference, so the getter and setter share one variable; it starts as
// true.
bool& hitTriggers() {
  static bool value = true;
  return value;
}

// The mask is taken over bit by bit: -1 becomes 0xFFFFFFFF, all 32 layers, and
// DefaultRaycastLayers becomes 0xFFFFFFFB, all but bit 2. The global flag counts only under
// UseGlobal.
CollisionServer::CollisionFilter filterOf(int layerMask, QueryTriggerInteraction t) {
  bool triggers = t == QueryTriggerInteraction::Collide || (t == QueryTriggerInteraction::UseGlobal && hitTriggers());
  return {static_cast<std::uint32_t>(layerMask), triggers};
}

// The cast's unit direction and length, or nothing for a cast that goes nowhere.
bool castLine(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
  float magnitude = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // Written as negated comparisons so that NaN fails too. Direction (0, 3, 4) has magnitude 5 and
  // gives the unit (0, 0.6, 0.8); an infinite maxDistance passes and is then cut to kLongestCast.
  if (!(magnitude > 1e-12f) || !(maxDistance > 0)) return false;
  unit = direction / magnitude;
  length = std::min(maxDistance, kLongestCast);
  return true;
}

RaycastHit hitOf(const CollisionServer::CollisionHit& h, float length) {
  RaycastHit hit;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.fraction * length;
  hit.hitCollider = PhysicsWorld::ColliderOf(h.body);
  return hit;
}

std::vector<RaycastHit> sorted(const std::vector<CollisionServer::CollisionHit>& hits, float length) {
  std::vector<RaycastHit> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(hitOf(h, length));
  // The order of hits at equal distance is unspecified, since std::sort is not stable.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// Bodies without a collider are dropped, so the result may be shorter than the input and holds no
// null.
std::vector<Collider*> collidersOf(const std::vector<std::uint32_t>& bodies) {
  std::vector<Collider*> out;
  out.reserve(bodies.size());
  for (std::uint32_t b : bodies)
    if (Collider* c = PhysicsWorld::ColliderOf(b)) out.push_back(c);
  return out;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  // Refused before the sync, so a cast without direction or range costs no sync and reports no
  // hit.
  if (!castLine(direction, maxDistance, unit, length)) return std::nullopt;
  PhysicsWorld::Sync();
  auto h = PhysicsWorld::server().RayClosest(origin, origin + unit * length, filterOf(layerMask, triggers));
  if (!h) return std::nullopt;
  return hitOf(*h, length);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  if (!castLine(ray.direction, maxDistance, unit, length)) return {};
  PhysicsWorld::Sync();
  return sorted(PhysicsWorld::server().RayAll(ray.origin, ray.origin + unit * length, filterOf(layerMask, triggers)),
                length);
}

// The difference serves as both direction and range: from (0, 0, 0) to (3, 0, 4) the cast runs 5
// units and stops at `end`. Equal points give length 0 and no hit, and a line longer than
// kLongestCast is cut there.
std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask,
                                            QueryTriggerInteraction triggers) {
  Vector3 d = end - start;
  return Raycast(start, d, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), layerMask, triggers);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  // A zero radius is allowed; a negative or NaN one reports no hit.
  if (!castLine(ray.direction, maxDistance, unit, length) || !(radius >= 0)) return std::nullopt;
  PhysicsWorld::Sync();
  auto h = PhysicsWorld::server().SphereSweepClosest(ray.origin, ray.origin + unit * length, radius,
                                                     filterOf(layerMask, triggers));
  if (!h) return std::nullopt;
  return hitOf(*h, length);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
  Vector3 unit;
  float length;
  // An empty list stands for refused input as well as for a sweep that met nothing, so callers
  // cannot tell them apart.
  if (!castLine(ray.direction, maxDistance, unit, length) || !(radius >= 0)) return {};
  PhysicsWorld::Sync();
  return sorted(PhysicsWorld::server().SphereSweepAll(ray.origin, ray.origin + unit * length, radius,
                                                      filterOf(layerMask, triggers)),
                length);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  // A negative or NaN radius finds nothing instead of reaching the server.
  if (!(radius >= 0)) return {};
  PhysicsWorld::Sync();
  return collidersOf(PhysicsWorld::server().OverlapSphere(position, radius, filterOf(layerMask, triggers)));
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
  // One negative or NaN extent empties the result; zero extents pass, so a flat box is allowed.
  if (!(halfExtents.x >= 0 && halfExtents.y >= 0 && halfExtents.z >= 0)) return {};
  PhysicsWorld::Sync();
  return collidersOf(
      PhysicsWorld::server().OverlapBox(center, halfExtents, orientation, filterOf(layerMask, triggers)));
}

// The server is told which layers do collide, so the flag is inverted here and again in
// GetIgnoreLayerCollision.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::server().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::server().LayersCollide(layer1, layer2);
}

bool Physics::queriesHitTriggers() { return hitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { hitTriggers() = value; }
void Physics::SyncTransforms() { PhysicsWorld::Sync(); }
// Step syncs by itself, so no SyncTransforms is needed before it.
void Physics::Simulate() { PhysicsWorld::Step(); }

// The defaults are repeated here because a function pointer carries no default arguments; they
// must be kept equal to those in the header.
void Physics::Bind(Reflect::ClassBuilder<Physics>& b) {
  using Q = QueryTriggerInteraction;
  const Q global = Q::UseGlobal;
  // Raycast is overloaded, so the cast picks which one is bound; without it the address would be
  // ambiguous.
  b.StaticMethod("Raycast",
                 static_cast<std::optional<RaycastHit> (*)(const Ray&, float, int, Q)>(&Physics::Raycast),
                 {"ray", {"maxDistance", kInfinity}, {"layerMask", DefaultRaycastLayers},
                  {"queryTriggerInteraction", global}})
      .StaticMethod("Raycast",
                    static_cast<std::optional<RaycastHit> (*)(const Vector3&, const Vector3&, float, int, Q)>(
                        &Physics::Raycast),
                    {"origin", "direction", {"maxDistance", kInfinity}, {"layerMask", DefaultRaycastLayers},
                     {"queryTriggerInteraction", global}})
      .StaticMethod("RaycastAll", &Physics::RaycastAll,
                    {"ray", {"maxDistance", kInfinity}, {"layerMask", DefaultRaycastLayers},
                     {"queryTriggerInteraction", global}})
      .StaticMethod("Linecast", &Physics::Linecast,
                    {"start", "end", {"layerMask", DefaultRaycastLayers}, {"queryTriggerInteraction", global}})
      .StaticMethod("SphereCast", &Physics::SphereCast,
                    {"ray", "radius", {"maxDistance", kInfinity}, {"layerMask", DefaultRaycastLayers},
                     {"queryTriggerInteraction", global}})
      .StaticMethod("SphereCastAll", &Physics::SphereCastAll,
                    {"ray", "radius", {"maxDistance", kInfinity}, {"layerMask", DefaultRaycastLayers},
                     {"queryTriggerInteraction", global}})
      .StaticMethod("OverlapSphere", &Physics::OverlapSphere,
                    {"position", "radius", {"layerMask", AllLayers}, {"queryTriggerInteraction", global}})
      .StaticMethod("OverlapBox", &Physics::OverlapBox,
                    {"center", "halfExtents", {"orientation", Quaternion(1, 0, 0, 0)}, {"layerMask", AllLayers},
                     {"queryTriggerInteraction", global}})
      .StaticMethod("IgnoreLayerCollision", &Physics::IgnoreLayerCollision,
                    {"layer1", "layer2", {"ignore", true}})
      .StaticMethod("GetIgnoreLayerCollision", &Physics::GetIgnoreLayerCollision, {"layer1", "layer2"})
      .StaticMethod("SyncTransforms", &Physics::SyncTransforms)
      .StaticProperty("queriesHitTriggers", &Physics::queriesHitTriggers, &Physics::SetQueriesHitTriggers)
      .StaticProperty("DefaultRaycastLayers", +[] { return DefaultRaycastLayers; })
      .StaticProperty("AllLayers", +[] { return AllLayers; })
      .StaticProperty("IgnoreRaycastLayer", +[] { return IgnoreRaycastLayer; });
}

}  // namespace Engine
