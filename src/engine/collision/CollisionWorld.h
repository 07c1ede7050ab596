#pragma once
// The physics server: a Bullet collision world of bodies named by small ids,
// each on one layer (0..31) and possibly a trigger. Callers place bodies and
// ask casts and overlaps; Bullet's types stay inside this folder's sources.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/collision/CollisionContact.h"
#include "engine/collision/CollisionFilter.h"
#include "engine/collision/CollisionHit.h"
#include "engine/collision/CollisionShape.h"

class btCollisionWorld;

namespace Engine::CollisionServer {

class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  // Ids start at 1 and are reused after RemoveBody. Throws
  // std::invalid_argument for a shape Bullet cannot hold (an empty mesh, a
  // negative size, an index outside the vertices).
  std::uint32_t AddBody(const CollisionShape& shape, const glm::vec3& position, const glm::quat& rotation, int layer,
                        bool trigger);
  void RemoveBody(std::uint32_t body);
  void SetShape(std::uint32_t body, const CollisionShape& shape);
  void SetPose(std::uint32_t body, const glm::vec3& position, const glm::quat& rotation);
  void SetLayer(std::uint32_t body, int layer);
  void SetTrigger(std::uint32_t body, bool trigger);
  int bodyCount() const;

  // Which layers make contacts with which; symmetric, all on at first.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  std::optional<CollisionHit> RayClosest(const glm::vec3& from, const glm::vec3& to, CollisionFilter filter) const;
  // Every body the ray crosses, its first hit each, in no particular order.
  std::vector<CollisionHit> RayAll(const glm::vec3& from, const glm::vec3& to, CollisionFilter filter) const;
  std::optional<CollisionHit> SphereSweepClosest(const glm::vec3& from, const glm::vec3& to, float radius,
                                                 CollisionFilter filter) const;
  std::vector<CollisionHit> SphereSweepAll(const glm::vec3& from, const glm::vec3& to, float radius,
                                           CollisionFilter filter) const;
  std::vector<std::uint32_t> OverlapSphere(const glm::vec3& center, float radius, CollisionFilter filter) const;
  std::vector<std::uint32_t> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                        const glm::quat& rotation, CollisionFilter filter) const;

  // Every pair of bodies that touch now, once each, among layers that collide.
  std::vector<CollisionContact> Contacts();

  // The Bullet world itself, for benchmarks that compare against it.
  btCollisionWorld& native();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::CollisionServer
