#pragma once
// Queries of the physics world, which sync the colliders to their transforms
// first and work whether or not time runs. Hits come sorted by distance;
// rays that start inside a collider do not hit it. The layer collision matrix
// decides which layers' colliders meet in the physics step.
#include <limits>
#include <optional>
#include <vector>

#include "engine/camera/Ray.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = -1;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           int layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                           int layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider crossed.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A ball of `radius` moved along the ray; the distance is how far it went.
  static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layers 0..31 (std::out_of_range otherwise).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
  static void SyncTransforms();

  // The physics step of the frame's fixed steps: trigger and collision messages.
  static void Simulate();

  static void Bind(Reflect::ClassBuilder<Physics>& b);
};

}  // namespace Engine
