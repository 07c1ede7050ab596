/*
 * Keeps each object's place in the hierarchy and its position, rotation and scale relative to its
 * parent. World values are computed on demand by going up through the parents, and the world
 * setters convert back to local values before storing them. An object is owned by the sibling list
 * it stands in, a parent's children or a scene's roots, so reparenting carries the owning pointer
 * from one list to another. Changes of parent, position or rotation made here also raise changes_.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Engine {
namespace {

// Gives 0 for a zero divisor, where division would yield infinity or NaN and no local scale could
// restore the world scale anyway.
float safeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform::~Transform() = default;

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return t;
}

std::vector<std::unique_ptr<GameObject>>& Transform::Siblings() const {
  // An object without a parent is looked up in its scene, so its scene_ must be set before this is
  // called.
  return parent_ ? parent_->children_ : gameObject()->scene_->roots_;
}

// Only takes the owning pointer out of the list; parent_ and scene_ keep their old values. The
// caller must store the result in another list, or the object is deleted with it.
std::unique_ptr<GameObject> Transform::Detach() {
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& g) { return g.get() == gameObject(); });
  if (it == siblings.end()) throw std::logic_error("game object '" + gameObject()->name() + "' is not where its owner keeps it");
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

void Transform::MoveToScene(Scene* scene) {
  gameObject()->scene_ = scene;
  // Every game object stores its own scene pointer, so the whole subtree has to be visited.
  for (auto& child : children_) child->transform()->MoveToScene(scene);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts a transform as its own child, so this also refuses parenting to itself. A
  // cycle would keep upward walks such as root() from ending.
  if (parent != nullptr && parent->IsChildOf(this)) {
    Debug::LogError("Cannot make '" + gameObject()->name() + "' a child of itself or of its own descendant '" +
                    parent->gameObject()->name() + "'");
    return;
  }
  GameObject* self = gameObject();
  bool wasActive = self->activeInHierarchy();
  // The world pose is read before parent_ changes, because it is computed through the old parent.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  // Must run while parent_ still names the old parent, since that is how Detach finds the list to
  // search.
  std::unique_ptr<GameObject> owned = Detach();
  parent_ = parent;
  ++changes_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
    if (parent->gameObject()->scene_ != self->scene_) MoveToScene(parent->gameObject()->scene_);
  } else {
    // scene_ is untouched here, so an unparented object becomes the last root of the scene it was
    // already in.
    self->scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Local scale is the kept world scale divided by the new parent's, axis by axis: world 6 under
    // a parent of 2 gives 3.
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
    localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                   safeDivide(worldScale.z, parentScale.z)};
  }
  // Comes last, so that whatever reacts to the change finds the object already in its new place.
  // It is needed when, say, an active object moves under an inactive parent.
  if (wasActive != self->activeInHierarchy()) self->PropagateActivation();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds: " + std::to_string(index));
  return children_[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // Takes one name a round and searches direct children only: "Arm/Hand" finds the child Arm, then
  // Hand among its children. Where siblings share a name, the first in order wins, with no return
  // to the others if the rest of the path fails there.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : at->children_)
      if (child->name() == name) {
        next = child->transform();
        break;
      }
    if (next == nullptr) return nullptr;
    at = next;
    // A trailing slash leaves nothing to search for, so "Arm/" finds the same transform as "Arm".
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves the starting transform and gives null.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == gameObject()) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  int from = GetSiblingIndex();
  // Out-of-range indices go to the nearest end: among 4 siblings, 9 becomes 3 and -2 becomes 0.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  auto owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // The erase has already closed the gap, so `to` is the final index in either direction: moving A
  // from 0 to 2 in A B C D leaves B C D, then gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }

void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalized so that rounding in repeated products, as from Rotate, does not build up and pull
  // the quaternion away from unit length.
  localRotation_ = glm::normalize(q);
  ++changes_;
}
Vector3 Transform::localEulerAngles() const { return QuaternionMath::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  localRotation_ = QuaternionMath::Euler(degrees);
  ++changes_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4Math::TRS(localPosition_, localRotation_, localScale_);
  // The parent's matrix stands on the left, so a point is placed by the local matrix first and by
  // the ancestors' after it.
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  ++changes_;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for local, which is why the inverse goes on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  ++changes_;
}

Vector3 Transform::eulerAngles() const { return QuaternionMath::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionMath::Euler(degrees)); }

// Multiplies axis by axis and leaves rotation out, so it is only approximate for a rotated child
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
void Transform::SetForward(const Vector3& direction) { SetRotation(QuaternionMath::LookRotation(direction)); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const { return Matrix4x4Math::MultiplyPoint(localToWorldMatrix(), p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Matrix4x4Math::MultiplyPoint(worldToLocalMatrix(), p);
}
// Uses rotation alone, so length is kept and scale has no effect; TransformVector goes through the
// whole matrix instead.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return Matrix4x4Math::MultiplyVector(localToWorldMatrix(), v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Matrix4x4Math::MultiplyVector(worldToLocalMatrix(), v);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 direction = worldPosition - position();
  // Compares the squared distance, so the rotation stays as it is when the target is within about
  // 1e-6 units, too near to give a direction.
  if (Vector3Math::SqrMagnitude(direction) < 1e-12f) return;
  SetRotation(QuaternionMath::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target != nullptr) LookAt(target->position(), worldUp);
}

void Transform::Translate(const Vector3& translation, bool relativeToSelf) {
  // The step is added in world space, so moving 2 along an own axis covers 2 world units even
  // under a parent scaled by 3.
  SetPosition(position() + (relativeToSelf ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, bool relativeToSelf) {
  Quaternion turn = QuaternionMath::Euler(eulers);
  // A turn multiplied on the right goes about the object's own axes; on the left, below, it goes
  // about the world's.
  if (relativeToSelf) SetLocalRotation(localRotation_ * turn);
  else SetRotation(turn * rotation());
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Both setters convert through the parent only, so neither result depends on the other.
  SetPosition(p);
  SetRotation(q);
}

void Transform::Bind(Reflect::ClassBuilder<Transform>& b) {
  b.Property("parent", &Transform::parent)
      .Property("childCount", &Transform::childCount)
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("forward", &Transform::forward, &Transform::SetForward)
      .Property("right", &Transform::right)
      .Property("up", &Transform::up)
      .Method("SetParent", &Transform::SetParent, {"parent", {"worldPositionStays", true}})
      .Method("GetChild", &Transform::GetChild, {"index"})
      .Method("Find", &Transform::Find, {"path"})
      .Method("IsChildOf", &Transform::IsChildOf, {"ancestor"})
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex, {"index"})
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("TransformPoint", &Transform::TransformPoint, {"point"})
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint, {"point"})
      .Method("TransformDirection", &Transform::TransformDirection, {"direction"})
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection, {"direction"})
      .Method("TransformVector", &Transform::TransformVector, {"vector"})
      .Method("InverseTransformVector", &Transform::InverseTransformVector, {"vector"})
      .Method("LookAt", static_cast<void (Transform::*)(const Vector3&, const Vector3&)>(&Transform::LookAt),
              {"worldPosition", {"worldUp", Vector3(0, 1, 0)}})
      .Method("Translate", &Transform::Translate, {"translation", {"relativeToSelf", true}})
      .Method("Rotate", &Transform::Rotate, {"eulers", {"relativeToSelf", true}})
      .Method("Rotate", +[](Transform* t, float x, float y, float z) { t->Rotate({x, y, z}); }, {"xAngle", "yAngle", "zAngle"})
      .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation, {"position", "rotation"});
  // Wrapped in a lambda because root() is not const, while this getter receives a const Transform.
  b.Property("root", +[](const Transform& t) { return const_cast<Transform&>(t).root(); });
}

}  // namespace Engine
