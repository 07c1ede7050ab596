#pragma once
// The base of everything the engine owns: game objects, components and assets.
// Each has one owner (a scene, a parent, a game object, the resource cache);
// everyone else holds a Reflect::Handle, which reads null once the object is
// gone.
#include <string>
#include <string_view>

#include "engine/core/HideFlags.h"
#include "reflect/Object.h"
#include "reflect/Registry.h"

namespace Engine {

class GameObject;

class Object : public Reflect::Object {
  REFLECT_CLASS(Object, Reflect::Object)
 public:
  Object() : instanceId_(NextInstanceId()) {}
  explicit Object(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}

  const std::string& name() const { return name_; }
  // Copies into the name's own storage: renaming a pooled object allocates nothing once its name has been as long.
  void SetName(std::string_view name) { name_.assign(name); }
  // Unique among the objects made in this run, never reused.
  int GetInstanceID() const { return instanceId_; }
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

  // Destroyed at the end of the current frame (the frame's Destroy phase).
  static void Destroy(Object* object);
  static void DestroyImmediate(Object* object);
  // Moves a root object (or the root of the given object) into the scene that
  // survives scene loads.
  static void DontDestroyOnLoad(GameObject* object);
  // True for nil and for a destroyed object.
  static bool IsNull(const Reflect::Variant& object);

  // Destroys what Destroy queued; the player calls it in the Destroy phase.
  static void DestroyPending();

  static void Bind(Reflect::ClassBuilder<Object>& b);

 protected:
  // Detaches the object from its owner, runs its end-of-life callbacks and
  // deletes it. Objects without an owner that allows it refuse with an error.
  virtual void DestroyNow();

 private:
  static int NextInstanceId();

  std::string name_;
  int instanceId_;
  HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace Engine
