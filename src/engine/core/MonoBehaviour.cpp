/*
 * Drives a script component's life cycle from its active and enabled state. Activation and
 * enabling changes go to SyncLifeCycle, as does attaching unless BehaviourList is holding
 * awakenings back; it wakes the component once, then calls OnEnable or OnDisable until the
 * recorded state matches the wanted one. Destroying runs the closing callbacks and takes the
 * component off the list. A handle to itself tells these methods whether the component outlived a
 * callback.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/core/BehaviourList.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/log/Guard.h"

namespace Engine {

MonoBehaviour::~MonoBehaviour() {
  // Destroying sets order_ to 0 after its own removal, so this covers a component deleted without
  // going through that.
  if (order_ != 0) BehaviourList::Remove(this);
  Coroutine::StopAllOf(this);
}

void MonoBehaviour::Attached() {
  order_ = BehaviourList::Add(this);
  if (BehaviourList::awakeHeld()) BehaviourList::HoldAwake(this);
  else SyncLifeCycle();
}

void MonoBehaviour::HierarchyActivationChanged() {
  // Deactivating the object ends its coroutines, while EnabledChanged leaves them running when
  // only the component is disabled.
  if (!gameObject()->activeInHierarchy()) Coroutine::StopAllOf(this);
  SyncLifeCycle();
}

void MonoBehaviour::EnabledChanged() { SyncLifeCycle(); }

void MonoBehaviour::SyncLifeCycle() {
  if (destroyed_ || gameObject() == nullptr) return;
  Reflect::Handle<MonoBehaviour> self(this);
  if (!awoken_) {
    if (!gameObject()->activeInHierarchy() || BehaviourList::awakeHeld()) return;
    // Set before the call, so that a state change made inside Awake does not run it a second time.
    awoken_ = true;
    Guard([this] { Awake(); });
    if (!self) return;
  }
  // Each callback may change the state again, so decide anew after each one.
  while (!destroyed_) {
    bool wanted = enabled() && gameObject()->activeInHierarchy();
    if (wanted == onEnableCalled_) return;
    // Recorded before the callback, so that a nested SyncLifeCycle compares with the state being
    // entered and does not repeat the same call.
    onEnableCalled_ = wanted;
    if (wanted) Guard([this] { OnEnable(); });
    else Guard([this] { OnDisable(); });
    if (!self) return;
  }
}

void MonoBehaviour::Destroying() {
  Reflect::Handle<MonoBehaviour> self(this);
  Coroutine::StopAllOf(this);
  destroyed_ = true;  // from here on, enabling it again does nothing
  if (onEnableCalled_) {
    onEnableCalled_ = false;
    Guard([this] { OnDisable(); });
    if (!self) return;
  }
  // A component whose object was never active has not been awoken and gets no OnDestroy.
  if (awoken_) Guard([this] { OnDestroy(); });
  if (self && order_ != 0) {
    BehaviourList::Remove(this);
    order_ = 0;
  }
}

Reflect::Ref<Coroutine> MonoBehaviour::StartCoroutine(std::unique_ptr<IEnumerator> routine) {
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy() || destroyed_) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" +
                    (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
    return nullptr;
  }
  return Coroutine::Start(std::move(routine), this);
}

void MonoBehaviour::StopCoroutine(Coroutine* routine) {
  if (routine != nullptr && routine->owner() == this) routine->Stop();
}

void MonoBehaviour::AddMessageHandler(std::string name, MessageHandler handler) {
  for (auto& [n, h] : messageHandlers_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  messageHandlers_.emplace_back(std::move(name), std::move(handler));
}

bool MonoBehaviour::ReceiveMessage(std::string_view name, const Reflect::Variant& parameter) {
  for (const auto& [n, h] : messageHandlers_)
    if (n == name) {
      // A copy: the handler may replace itself.
      MessageHandler call = h;
      call(parameter);
      return true;
    }
  return false;
}

void MonoBehaviour::StopAllCoroutines() { Coroutine::StopAllOf(this); }

void MonoBehaviour::Bind(Reflect::ClassBuilder<MonoBehaviour>& b) {
  b.Method("StopAllCoroutines", &MonoBehaviour::StopAllCoroutines)
      .Method("StopCoroutine", static_cast<void (MonoBehaviour::*)(Coroutine*)>(&MonoBehaviour::StopCoroutine),
              {"routine"});
}

}  // namespace Engine
