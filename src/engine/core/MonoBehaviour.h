#pragma once
// The script component whose life cycle the engine drives:
//   Awake      when added to an active object (or when its object first becomes
//              active); in a scene load or an instantiation, after the whole
//              tree exists, in creation order
//   OnEnable   whenever it becomes enabled on an active object
//   Start      before the first Update it takes part in
//   FixedUpdate / Update / LateUpdate   each frame while active and enabled, in
//              creation order; one added during a frame starts the next frame
//   OnDisable  when disabled, deactivated or destroyed after OnEnable
//   OnDestroy  when destroyed, if it was awoken
//   OnGUI      each frame while active, enabled and started, in the GUI pass
//              after the cameras drew (see Engine::GUI)
//   OnBecameVisible / OnBecameInvisible   after the cameras rendered, when a
//              renderer of its object came into some camera's view, or left
//              the last one (or was disabled or destroyed)
// Messages sent by name to its object (GameObject::SendMessage, animation
// events) reach the handlers it added for that name, enabled or not.
// An exception escaping a callback is logged and the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/IEnumerator.h"
#include "reflect/Ref.h"
#include "reflect/Variant.h"

namespace Engine {

class Collider;
struct Collision;

class MonoBehaviour : public Behaviour {
  REFLECT_CLASS(MonoBehaviour, Behaviour)
 public:
  ~MonoBehaviour() override;

  // Runs the routine to its first yield now. Logs an error and returns null on
  // an inactive object.
  Reflect::Ref<Coroutine> StartCoroutine(std::unique_ptr<IEnumerator> routine);
  void StopCoroutine(Coroutine* routine);
  void StopCoroutine(const Reflect::Ref<Coroutine>& routine) { StopCoroutine(routine.Get()); }
  void StopAllCoroutines();

  using MessageHandler = std::function<void(const Reflect::Variant& parameter)>;

  // Answers the message `name` (one handler a name; a later one replaces it).
  void AddMessageHandler(std::string name, MessageHandler handler);
  // Calls the handler of `name`; false when there is none. A component made
  // elsewhere (a script's) may answer in its own way.
  virtual bool ReceiveMessage(std::string_view name, const Reflect::Variant& parameter);

  static void Bind(Reflect::ClassBuilder<MonoBehaviour>& b);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnGUI() {}
  // In the physics step: a trigger and another collider began, went on or
  // ended touching (both objects hear it); an end also comes when one of them
  // is disabled or destroyed. Collisions are between two solid colliders of
  // which one belongs to a Rigidbody.
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerStay(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

  void Attached() override;
  void HierarchyActivationChanged() override;
  void EnabledChanged() override;
  void Destroying() override;

 private:
  friend class BehaviourList;
  // Sends the visibility notices.
  friend class Renderer;
  // Sends the trigger and collision messages.
  friend class PhysicsWorld;

  // Brings Awake/OnEnable/OnDisable in line with the active and enabled state.
  void SyncLifeCycle();

  std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
  std::uint64_t order_ = 0;  // creation order, from 1
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
};

}  // namespace Engine
