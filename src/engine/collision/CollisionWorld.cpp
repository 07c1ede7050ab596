/*
 * Keeps bodies in a Bullet collision world and answers rays, sweeps, overlaps and contact
 * searches; nothing here simulates motion. A body's id is its slot in a vector plus one, which
 * leaves 0 for "no body". The id and layer are also stored in the Bullet object, so query
 * callbacks can filter and report from that object alone. Queries choose bodies by their
 * CollisionFilter, while the table of colliding layers decides which pairs Contacts can find.
 * Bullet holds plain pointers to the bodies' objects, so a body must leave the world before it is
 * destroyed.
 */
#include "engine/collision/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Engine::CollisionServer {
namespace {

// Contacts closer than this count as touching: Bullet reports points a hair
// apart for shapes that only meet.
constexpr btScalar kTouching = btScalar(1e-4);

btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion takes w last, while glm's constructor takes it first.
btTransform pose(const glm::vec3& p, const glm::quat& q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBt(p)); }

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Throws std::invalid_argument before a shape reaches Bullet. Sizes of zero pass, and a mesh scale
// may be negative as long as it is finite. Each index is compared with the vertex count because
// Bullet later reads the arrays through raw pointers.
void check(const CollisionShape& s) {
  auto bad = [](const std::string& what) { throw std::invalid_argument("collision shape: " + what); };
  switch (s.kind) {
    case ShapeKind::Box:
      if (!finite(s.halfExtents) || s.halfExtents.x < 0 || s.halfExtents.y < 0 || s.halfExtents.z < 0)
        bad("a box needs sizes that are finite and not negative");
      break;
    case ShapeKind::Sphere:
      if (!std::isfinite(s.radius) || s.radius < 0) bad("a sphere needs a finite radius that is not negative");
      break;
    case ShapeKind::Capsule:
      if (!std::isfinite(s.radius) || s.radius < 0 || !std::isfinite(s.height) || s.height < 0)
        bad("a capsule needs a finite radius and height that are not negative");
      if (s.axis < 0 || s.axis > 2) bad("a capsule's direction is 0 (x), 1 (y) or 2 (z)");
      break;
    case ShapeKind::Mesh: {
      if (!s.mesh || s.mesh->indices.size() < 3 || s.mesh->indices.size() % 3 != 0)
        bad("a mesh needs at least one triangle, three indices each");
      const int count = static_cast<int>(s.mesh->vertices.size());
      for (int i : s.mesh->indices)
        if (i < 0 || i >= count) bad("a mesh index is outside its vertices");
      for (const glm::vec3& v : s.mesh->vertices)
        if (!finite(v)) bad("a mesh vertex is not finite");
      if (!finite(s.scale)) bad("a mesh scale is not finite");
      break;
    }
  }
}

// The object points to the shape, a mesh shape points to `meshData`, and that points into the
// vectors of `mesh`, so all of them are kept together. Bodies are held by pointer, which keeps the
// object's address the same while the list of bodies grows.
struct Body {
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::shared_ptr<const TriangleMesh> mesh;  // the arrays meshData points into
  int layer = 0;
  bool trigger = false;
};

// Replaces the body's shape. The old mesh data goes before the old shape does, so a body that is
// already in the world must be taken out first, as SetShape does.
void buildShape(Body& body, const CollisionShape& s) {
  check(s);
  body.meshData.reset();
  body.mesh.reset();
  switch (s.kind) {
    case ShapeKind::Box:
      body.shape = std::make_unique<btBoxShape>(toBt(s.halfExtents));
      break;
    case ShapeKind::Sphere:
      body.shape = std::make_unique<btSphereShape>(s.radius);
      break;
    case ShapeKind::Capsule: {
      // Bullet's height is that of the cylinder between the caps.
      btScalar radius = std::min(s.radius, s.height / 2);
      // Height 2 with radius 0.5 leaves a cylinder of 1. Height 0.6 with radius 0.5 has its radius
      // cut to 0.3 and a cylinder of 0, which is a sphere; without the cut the cylinder would be
      // negative.
      btScalar cylinder = s.height - 2 * radius;
      if (s.axis == 0) body.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (s.axis == 1) body.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else body.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case ShapeKind::Mesh: {
      // Bullet gets pointers to the vertices and indices, not copies, so the body shares ownership
      // of the mesh for as long as its shape needs it.
      body.mesh = s.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(s.mesh->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(s.mesh->indices.data());
      // The index stride is counted per triangle, not per index.
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(s.mesh->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(s.mesh->vertices.data());
      part.m_vertexStride = sizeof(glm::vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      body.meshData = std::make_unique<btTriangleIndexVertexArray>();
      body.meshData->addIndexedMesh(part, PHY_INTEGER);
      auto shape = std::make_unique<btBvhTriangleMeshShape>(body.meshData.get(), true);
      // The scale is set on the shape and the vertices stay untouched, so bodies of different
      // scales can share one mesh.
      shape->setLocalScaling(toBt(s.scale));
      body.shape = std::move(shape);
      break;
    }
  }
  body.object.setCollisionShape(body.shape.get());
}

// Shifts the mask down by the body's layer and tests the lowest bit: mask 5 accepts layers 0 and
// 2. The layer must be within 0..31 for the shift to be valid, which checkLayer ensures. A trigger
// is known by its no-contact-response flag.
bool accepts(const btCollisionObject* object, const CollisionFilter& filter) {
  const int layer = object->getUserIndex2();
  if ((filter.layerMask >> layer & 1u) == 0) return false;
  return filter.hitTriggers || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0;
}

std::uint32_t idOf(const btCollisionObject* object) { return static_cast<std::uint32_t>(object->getUserIndex()); }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, CollisionFilter filter)
      : ClosestRayResultCallback(from, to), filter(filter) {}
  // Replaces Bullet's own group and mask test, so a query's result does not depend on which layers
  // collide with each other. The other callbacks below do the same.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  CollisionFilter filter;
};

// The nearest hit per body: a mesh reports every triangle it crosses.
struct FirstHitPerBody {
  std::unordered_map<std::uint32_t, CollisionHit> hits;
  // Hits at 0.6, 0.4 and 0.5 on one body leave the one at 0.4. On equal fractions the first one
  // reported stays.
  void Add(std::uint32_t body, float fraction, const glm::vec3& point, const glm::vec3& normal) {
    auto [it, added] = hits.try_emplace(body, CollisionHit{body, fraction, point, normal});
    if (!added && fraction < it->second.fraction) it->second = CollisionHit{body, fraction, point, normal};
  }
  // The hits come out in the map's order, which is unspecified; a caller that needs them by
  // distance has to sort by fraction.
  std::vector<CollisionHit> Take() {
    std::vector<CollisionHit> out;
    out.reserve(hits.size());
    for (auto& [id, hit] : hits) out.push_back(hit);
    return out;
  }
};

struct AllRay : btCollisionWorld::RayResultCallback {
  AllRay(const btVector3& from, const btVector3& to, CollisionFilter filter) : from(from), to(to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet may report the normal in the body's space, in which case the body's rotation takes it
    // to world space.
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 point = from.lerp(to, r.m_hitFraction);
    found.Add(idOf(r.m_collisionObject), r.m_hitFraction, fromBt(point), fromBt(normal.safeNormalize()));
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going past this hit
  }
  btVector3 from, to;
  CollisionFilter filter;
  FirstHitPerBody found;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, CollisionFilter filter)
      : ClosestConvexResultCallback(from, to), filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  CollisionFilter filter;
};

struct AllSweep : btCollisionWorld::ConvexResultCallback {
  explicit AllSweep(CollisionFilter filter) : filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, `m_hitPointLocal` is in world space; Bullet's own closest-hit callback
    // takes it as the world point unchanged.
    found.Add(idOf(r.m_hitCollisionObject), r.m_hitFraction, fromBt(r.m_hitPointLocal), fromBt(normal.safeNormalize()));
    // Bullet cuts the sweep to the fraction returned here. `m_closestHitFraction` starts at 1 and
    // is never lowered in this callback, so bodies farther along are still reported.
    return m_closestHitFraction;
  }
  CollisionFilter filter;
  FirstHitPerBody found;
};

// Collects the id of each touching body once, although Bullet can report several contact points
// for the same pair.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  explicit Overlaps(CollisionFilter filter) : filter(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points of shapes that are slightly apart: a gap of 0.00005 still counts
    // as touching, one of 0.001 does not.
    if (point.getDistance() > kTouching) return 0;
    // The query's own probe is the object without an id.
    const btCollisionObject* other = idOf(a->getCollisionObject()) == 0 ? b->getCollisionObject() : a->getCollisionObject();
    std::uint32_t id = idOf(other);
    for (std::uint32_t seen : bodies)
      if (seen == id) return 0;
    bodies.push_back(id);
    return 0;
  }
  CollisionFilter filter;
  std::vector<std::uint32_t> bodies;
};

}  // namespace

// `world` is built from the three members above it, so they must be declared before it.
struct CollisionWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<Body>> bodies;  // by id - 1; null where free
  std::vector<std::uint32_t> free;
  // Bit b of row a is set when layers a and b collide. SetLayersCollide writes both directions,
  // which keeps the table symmetric.
  std::uint32_t collides[32];
  int count = 0;

  Impl() {
    for (std::uint32_t& row : collides) row = 0xffffffffu;
  }

  // Refuses 0, ids never given out and ids whose slot is free. An id kept after its body was
  // removed can name a newer body, since slots are reused.
  Body& at(std::uint32_t id) {
    if (id == 0 || id > bodies.size() || !bodies[id - 1]) throw std::out_of_range("no collision body " + std::to_string(id));
    return *bodies[id - 1];
  }
  // The group is the layer's bit (layer 3 gives 8) and the mask is that layer's row. Bullet copies
  // both on insertion, so a change of layer or row takes effect only when the body is inserted
  // again.
  void insert(Body& body) {
    world.addCollisionObject(&body.object, static_cast<int>(1u << body.layer), static_cast<int>(collides[body.layer]));
  }
  // The probe is handed to Bullet for this one test and never added to the world, so it makes no
  // lasting pairs. User index 0 tells it apart from real bodies, whose ids start at 1.
  std::vector<std::uint32_t> overlap(btCollisionShape& probe, const btTransform& where, CollisionFilter filter) {
    btCollisionObject object;
    object.setCollisionShape(&probe);
    object.setWorldTransform(where);
    object.setUserIndex(0);
    Overlaps found(filter);
    world.contactTest(&object, found);
    return std::move(found.bodies);
  }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

// `bodies` is declared after `world` and so is destroyed before it. Removing the objects first
// keeps Bullet's destructor from walking over ones that are gone.
CollisionWorld::~CollisionWorld() {
  for (auto& body : impl_->bodies)
    if (body) impl_->world.removeCollisionObject(&body->object);
}

static void checkLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}

// The layer and shape are checked before an id is taken, so a refused body leaves the world as it
// was. Freed ids are used first, the latest one foremost: after adding 1 and 2 and removing 1, the
// next body is 1 again.
std::uint32_t CollisionWorld::AddBody(const CollisionShape& shape, const glm::vec3& position, const glm::quat& rotation,
                                      int layer, bool trigger) {
  checkLayer(layer);
  auto body = std::make_unique<Body>();
  buildShape(*body, shape);
  std::uint32_t id;
  if (!impl_->free.empty()) {
    id = impl_->free.back();
    impl_->free.pop_back();
  } else {
    impl_->bodies.emplace_back();
    id = static_cast<std::uint32_t>(impl_->bodies.size());
  }
  body->layer = layer;
  body->trigger = trigger;
  body->object.setUserIndex(static_cast<int>(id));
  body->object.setUserIndex2(layer);
  body->object.setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
  // Bullet skips a pair when both of its bodies are inactive; this state keeps the body active for
  // good.
  body->object.setActivationState(DISABLE_DEACTIVATION);
  // The pose must be set before the insertion, which works out the body's broadphase box from it.
  body->object.setWorldTransform(pose(position, rotation));
  impl_->insert(*body);
  impl_->bodies[id - 1] = std::move(body);
  ++impl_->count;
  return id;
}

void CollisionWorld::RemoveBody(std::uint32_t id) {
  Body& body = impl_->at(id);
  // Taken out of the world while the object still exists; the reset below destroys it.
  impl_->world.removeCollisionObject(&body.object);
  impl_->bodies[id - 1].reset();
  impl_->free.push_back(id);
  --impl_->count;
}

void CollisionWorld::SetShape(std::uint32_t id, const CollisionShape& shape) {
  Body& body = impl_->at(id);
  // Checked here as well as in buildShape, so that a bad shape throws while the body is still in
  // the world with its old one.
  check(shape);
  // Out and in again: the world's cached pair algorithms belong to the old shape.
  impl_->world.removeCollisionObject(&body.object);
  buildShape(body, shape);
  impl_->insert(body);
}

void CollisionWorld::SetPose(std::uint32_t id, const glm::vec3& position, const glm::quat& rotation) {
  Body& body = impl_->at(id);
  body.object.setWorldTransform(pose(position, rotation));
  // Refreshes the broadphase box at once; otherwise queries made before the next Contacts would
  // look for the body at its old place.
  impl_->world.updateSingleAabb(&body.object);
}

void CollisionWorld::SetLayer(std::uint32_t id, int layer) {
  checkLayer(layer);
  Body& body = impl_->at(id);
  if (body.layer == layer) return;
  impl_->world.removeCollisionObject(&body.object);
  body.layer = layer;
  // Queries read the layer from this index and the broadphase from the group given by insert, so
  // both have to change together.
  body.object.setUserIndex2(layer);
  impl_->insert(body);
}

// The flag is read from the object whenever a query filters it, so the body need not be inserted
// again.
void CollisionWorld::SetTrigger(std::uint32_t id, bool trigger) {
  Body& body = impl_->at(id);
  body.trigger = trigger;
  body.object.setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
}

int CollisionWorld::bodyCount() const { return impl_->count; }

// Turning off 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. Both rows matter, because Bullet
// pairs two bodies only when each one's mask holds the other's group.
void CollisionWorld::SetLayersCollide(int a, int b, bool collide) {
  checkLayer(a);
  checkLayer(b);
  auto set = [&](int row, int bit) {
    if (collide) impl_->collides[row] |= 1u << bit;
    else impl_->collides[row] &= ~(1u << bit);
  };
  set(a, b);
  set(b, a);
  // Filters live in the broadphase proxies and their cached pairs: re-insert.
  for (auto& body : impl_->bodies) {
    // Only these two rows changed, so bodies on other layers keep valid masks and stay where they
    // are.
    if (!body || (body->layer != a && body->layer != b)) continue;
    impl_->world.removeCollisionObject(&body->object);
    impl_->insert(*body);
  }
}

bool CollisionWorld::LayersCollide(int a, int b) const {
  checkLayer(a);
  checkLayer(b);
  return (impl_->collides[a] >> b & 1u) != 0;
}

// The fraction is a share of the segment, not a distance: a hit 4 units along a ray of 10 gives
// 0.4.
std::optional<CollisionHit> CollisionWorld::RayClosest(const glm::vec3& from, const glm::vec3& to,
                                                      CollisionFilter filter) const {
  ClosestRay ray(toBt(from), toBt(to), filter);
  impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return std::nullopt;
  return CollisionHit{idOf(ray.m_collisionObject), ray.m_closestHitFraction, fromBt(ray.m_hitPointWorld),
                      fromBt(ray.m_hitNormalWorld.safeNormalize())};
}

// Gives one hit per body, the nearest, in no particular order.
std::vector<CollisionHit> CollisionWorld::RayAll(const glm::vec3& from, const glm::vec3& to,
                                                 CollisionFilter filter) const {
  AllRay ray(toBt(from), toBt(to), filter);
  impl_->world.rayTest(ray.from, ray.to, ray);
  return ray.found.Take();
}

std::optional<CollisionHit> CollisionWorld::SphereSweepClosest(const glm::vec3& from, const glm::vec3& to, float radius,
                                                              CollisionFilter filter) const {
  // A sweep of no length finds nothing, even when the sphere starts inside a body; OverlapSphere
  // answers that question.
  if (from == to) return std::nullopt;
  btSphereShape sphere(radius);
  ClosestSweep sweep(toBt(from), toBt(to), filter);
  impl_->world.convexSweepTest(&sphere, pose(from, glm::quat(1, 0, 0, 0)), pose(to, glm::quat(1, 0, 0, 0)), sweep);
  if (!sweep.hasHit()) return std::nullopt;
  return CollisionHit{idOf(sweep.m_hitCollisionObject), sweep.m_closestHitFraction, fromBt(sweep.m_hitPointWorld),
                      fromBt(sweep.m_hitNormalWorld.safeNormalize())};
}

std::vector<CollisionHit> CollisionWorld::SphereSweepAll(const glm::vec3& from, const glm::vec3& to, float radius,
                                                         CollisionFilter filter) const {
  if (from == to) return {};
  btSphereShape sphere(radius);
  AllSweep sweep(filter);
  impl_->world.convexSweepTest(&sphere, pose(from, glm::quat(1, 0, 0, 0)), pose(to, glm::quat(1, 0, 0, 0)), sweep);
  return sweep.found.Take();
}

std::vector<std::uint32_t> CollisionWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                         CollisionFilter filter) const {
  btSphereShape sphere(radius);
  return impl_->overlap(sphere, pose(center, glm::quat(1, 0, 0, 0)), filter);
}

std::vector<std::uint32_t> CollisionWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                      const glm::quat& rotation, CollisionFilter filter) const {
  btBoxShape box(toBt(halfExtents));
  return impl_->overlap(box, pose(center, rotation), filter);
}

// Runs Bullet's detection over all bodies first, so the result reflects their current poses,
// shapes and layers. No filter applies here, so pairs with triggers are listed as well.
std::vector<CollisionContact> CollisionWorld::Contacts() {
  impl_->world.performDiscreteCollisionDetection();
  std::vector<CollisionContact> out;
  btDispatcher& dispatcher = impl_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // Bullet keeps a pair's manifold and its points while the shapes are merely near, so a
      // manifold alone does not mean contact.
      if (point.getDistance() > kTouching) continue;
      out.push_back({idOf(m->getBody0()), idOf(m->getBody1()), fromBt(point.getPositionWorldOnB()),
                     fromBt(point.m_normalWorldOnB)});
      // One touching point per manifold is enough; the first one found is reported, not the
      // deepest.
      break;
    }
  }
  return out;
}

// Objects added or removed directly through this reference bypass the id list and the body count.
btCollisionWorld& CollisionWorld::native() { return impl_->world; }

}  // namespace Engine::CollisionServer
