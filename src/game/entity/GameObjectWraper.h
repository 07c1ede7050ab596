#pragma once
// A compact view of its engine object for scripts: pose, hierarchy,
// activation, layers. Every wrapper it hands out for another object is a
// component of its own class on that object, added when missing (GetWraper),
// so subclasses hand out wrappers of their own kind.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/entity/BaseWraper.h"

namespace Engine {
class GameObject;
}

namespace Game::Runtime {

class GameObjectWraper : public BaseWraper {
  REFLECT_CLASS(GameObjectWraper, BaseWraper)
 public:
  virtual Engine::Vector3 Position() const;
  virtual void SetPosition(const Engine::Vector3& value);
  virtual Engine::Vector3 LocalPosition() const;
  virtual void SetLocalPosition(const Engine::Vector3& value);
  virtual Engine::Vector3 LocalScale() const;
  virtual void SetLocalScale(const Engine::Vector3& value);
  virtual Engine::Quaternion Rotation() const;
  virtual void SetRotation(const Engine::Quaternion& value);
  virtual Engine::Quaternion LocalRotation() const;
  virtual void SetLocalRotation(const Engine::Quaternion& value);
  virtual bool ActiveInHierarchy() const;
  virtual bool ActiveSelf() const;
  virtual std::string Name() const;
  virtual void SetName(const std::string& value);
  virtual void SetActive(bool isactive);
  // Throws std::out_of_range for an index without a child.
  virtual GameObjectWraper* GetChild(int index) const;
  // The direct path lookup first; then the first object of that exact name in
  // this object's hierarchy, itself included, inactive ones too, depth first.
  virtual GameObjectWraper* Find(const std::string& name) const;
  virtual GameObjectWraper* Parent() const;
  virtual void SetParentWraper(GameObjectWraper* parent);
  virtual void SetParent(GameObjectWraper* Parent, bool worldPositionStays);
  virtual void LookAt(const Engine::Vector3& target_pos);
  virtual void DestroyImmediate();
  virtual void Destroy();
  // "不存在组件" is logged for no type or a type that is no component.
  virtual void AddOnlyComponent(const std::string& type);

  std::string Tag() const;
  void SetTag(const std::string& value);
  void ChangeLayer(int layer, bool IsAll);
  std::string GetLayerName() const;
  int ChildCount() const;
  void AddChild(GameObjectWraper* wraper);
  void SendMessage(const std::string& funcname);
  GameObjectWraper* GetWraper(Engine::GameObject* go) const;
  // The scene-wide find of `name`, then its component of `type` (added when
  // missing) if that is a wrapper; null otherwise.
  static GameObjectWraper* FindName(const std::string& type, const std::string& name);

  static void Bind(Reflect::ClassBuilder<GameObjectWraper>& b);
};

}  // namespace Game::Runtime
