#pragma once
// Position, rotation and scale of a game object, relative to its parent; the
// parent's transform owns the child objects, in sibling order.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Scene;

class Transform : public Component {
  REFLECT_CLASS(Transform, Component)
 public:
  Transform() = default;
  ~Transform() override;

  Transform* parent() const { return parent_; }
  Transform* root();
  // Refuses (with a logged error) a parent that is this transform or one of
  // its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for a bad index.
  Transform* GetChild(int index) const;
  // A descendant by a path of child names ("a/b"); null when there is none.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    ++changes_;
  }
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    ++changes_;
  }
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // The world scale as far as a scale vector can hold it (exact without
  // rotated, non-uniformly scaled parents).
  Vector3 lossyScale() const;

  Vector3 forward() const;
  void SetForward(const Vector3& direction);
  Vector3 right() const;
  Vector3 up() const;

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = {0, 1, 0});
  void LookAt(const Transform* target, const Vector3& worldUp = {0, 1, 0});
  void Translate(const Vector3& translation, bool relativeToSelf = true);
  void Rotate(const Vector3& eulers, bool relativeToSelf = true);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // Grows whenever any transform moves, turns, scales or changes parent, or an
  // object changes layer, so that a world mirrored elsewhere (physics)
  // resyncs only after a change.
  static std::uint64_t changeCount() { return changes_; }

  static void Bind(Reflect::ClassBuilder<Transform>& b);

 private:
  static inline std::uint64_t changes_ = 0;

  friend class GameObject;
  friend class Scene;
  friend class SceneList;

  // The object's owner slot (its parent's children or its scene's roots).
  std::vector<std::unique_ptr<GameObject>>& Siblings() const;
  std::unique_ptr<GameObject> Detach();
  void MoveToScene(Scene* scene);

  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace Engine
