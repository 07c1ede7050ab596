/*
 * Gives scripts helper operations on toolkit objects: finding nested children, placing engine
 * objects in placeholders, playing animations and stopping transitions. Bind publishes the
 * functions twice, as static calls that take the object first and, apart from SetOnClick, as
 * operations of the object itself. The placeholder functions share one chain, from a graph to its
 * wrapper to the wrapped engine object, and detach that object before they dispose of it. An
 * object that carries an Entity goes back through the entity component instead of being destroyed
 * here.
 */
#include "game/ui/UIViewExtension.h"

#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityComponent.h"
#include "game/entity/EntityExtension.h"
#include "reflect/Callable.h"
#include "uikit/EventListener.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GList.h"
#include "uikit/GObject.h"
#include "uikit/GTweener.h"
#include "uikit/GoWrapper.h"
#include "uikit/Transition.h"

namespace Game::Runtime {

namespace {

// Null for a child that is no graph, for a null child (the cast passes null through) and for a
// graph without a display object, so callers test one result.
UIKit::GoWrapper* wrapperOf(UIKit::GObject* child) {
  auto* graph = dynamic_cast<UIKit::GGraph*>(child);
  return graph != nullptr ? graph->displayObject() : nullptr;
}

// Scripts may call the static forms with nil.
template <class T>
T& required(T* object, const char* operation) {
  // Throwing with the operation's name gives the script an error it can place, where a plain
  // dereference of nil would be undefined behaviour.
  if (object == nullptr) throw std::invalid_argument(std::string(operation) + ": the object is nil");
  return *object;
}

// Hides the entity through the entity component while it still knows it; an
// entity it no longer knows is left alone.
void hideKnown(Framework::Entity* entity) {
  Framework::EntityComponent* entities = EntityExtension::Component();
  if (entities == nullptr) return;
  const int id = entity->Id();
  // An entity still loading counts as known, so a load under way is called off as well as a
  // finished entity hidden.
  if (entities->HasEntity(id) || entities->IsLoadingEntity(id)) entities->HideEntity(id, {});
}

}  // namespace

void UIViewExtension::SetOnClick(UIKit::GObject* object, std::shared_ptr<Reflect::Callable> callback) {
  required(object, "SetOnClick").SetOnClick(std::move(callback));
}

// Walks the path one name at a time. For "a.bc.d" the rounds cut out "a" (start 0, dot 1), "bc"
// (start 2, dot 4) and "d" (start 5, no dot), and the child found for "d" is the result.
UIKit::GObject* UIViewExtension::FindChild(UIKit::GComponent* component, const std::string& childName) {
  UIKit::GObject* current = &required(component, "FindChild");
  std::size_t start = 0;
  while (current != nullptr) {
    UIKit::GComponent* holder = current->asCom();
    // A step can be asked for a child only if it is a component itself; this check also covers the
    // object the search starts from.
    if (holder == nullptr) return nullptr;
    const std::size_t dot = childName.find('.', start);
    // substr takes a count, not an end position, hence dot - start; npos takes the rest of the
    // text for the last name.
    current = holder->GetChild(childName.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return current;
    start = dot + 1;
  }
  // Reached when a name before the last one matched no child.
  return nullptr;
}

void UIViewExtension::RemoveDisplayObject(UIKit::GComponent* component) {
  required(component, "RemoveDisplayObject");
  // The wrappers stay in place as children and lose just their targets, so the indexes do not
  // shift during the loop.
  for (int i = 0; i < component->numChildren(); ++i) {
    UIKit::GoWrapper* wrapper = wrapperOf(component->GetChildAt(i));
    if (wrapper == nullptr) continue;
    Engine::GameObject* target = wrapper->wrapTarget();
    // The entity is looked up while the wrapper still holds the object, and the wrapper lets go
    // before the entity is hidden, so it does not keep showing an object the entity component has
    // taken back.
    if (Framework::Entity* entity = target != nullptr ? target->GetComponent<Framework::Entity>() : nullptr) {
      wrapper->SetWrapTarget(nullptr);
      hideKnown(entity);
    }
    // Covers targets that are no entity. They are released but not destroyed, unlike in
    // SetGoWrapperTarget.
    wrapper->SetWrapTarget(nullptr);
  }
}

void UIViewExtension::SetNativeObjectEx(UIKit::GGraph*, UIKit::GoWrapper*) { Engine::Debug::LogError("~~~~~~~"); }

UIKit::GoWrapper* UIViewExtension::SetGoWrapperTarget(UIKit::GGraph* graph, Engine::GameObject* obj) {
  required(graph, "SetGoWrapperTarget");
  if (UIKit::GoWrapper* wrapper = graph->displayObject()) {
    if (Engine::GameObject* shown = wrapper->wrapTarget()) {
      // Fetched first because the object may be destroyed further down, and the choice between
      // hiding and destroying depends on it.
      Framework::Entity* entity = shown->GetComponent<Framework::Entity>();
      wrapper->SetWrapTarget(nullptr);
      // Putting the same object in again must not dispose of it: it is detached, skipped here and
      // set once more below.
      if (shown != obj) {
        if (entity != nullptr)
          hideKnown(entity);
        else
          Engine::Object::Destroy(shown);
      }
    }
    // With a null `obj` the wrapper remains in the graph, empty and ready for the next call.
    wrapper->SetWrapTarget(obj);
    return wrapper;
  }
  // A graph without a wrapper gets one even for a null `obj`, so the caller receives a wrapper on
  // both paths.
  auto* wrapper = new UIKit::GoWrapper(obj);
  graph->SetNativeObject(wrapper);
  return wrapper;
}

void UIViewExtension::SetDisplayObjectAnimation(UIKit::GComponent* component, const std::string& aniname) {
  required(component, "SetDisplayObjectAnimation");
  for (int i = 0; i < component->numChildren(); ++i) {
    UIKit::GoWrapper* wrapper = wrapperOf(component->GetChildAt(i));
    Engine::GameObject* target = wrapper != nullptr ? wrapper->wrapTarget() : nullptr;
    if (target == nullptr) continue;
    auto* animator = target->GetComponent<Engine::Animator>();
    // Play needs a controller to find the state in, so an animator without one is passed over like
    // a child without a wrapper or target.
    if (animator != nullptr && animator->runtimeAnimatorController() != nullptr) animator->Play(aniname);
  }
}

UIKit::GObject* UIViewExtension::AddItemFromPoolAt(UIKit::GList* list, int index) {
  UIKit::GObject* item = required(list, "AddItemFromPoolAt").GetFromPool();
  // An empty answer from the pool ends the call before the list is touched.
  if (item == nullptr) return nullptr;
  list->AddChildAt(item, index);
  // The list is laid out at once, so the new item has its place by the time the caller receives
  // it.
  list->Arrange();
  return item;
}

UIKit::GTweener* UIViewExtension::TweenMove(UIKit::GObject* object, Engine::Vector2 endValue, float duration,
                                            std::shared_ptr<Reflect::Callable> OnComplete) {
  UIKit::GTweener* tweener = UIKit::GTweener::TweenMove(&required(object, "TweenMove"), endValue, duration);
  // The callback is optional; without it the tween runs the same and the caller can still
  // configure it through the returned tweener.
  if (OnComplete) tweener->OnCompleteScript(std::move(OnComplete));
  return tweener;
}

// Accepts null, unlike the other operations here, and ignores objects that are not components.
// That lets the loop below pass each child on without looking at its type.
void UIViewExtension::StopTransition(UIKit::GObject* object, const std::string& tname, bool isAll) {
  UIKit::GComponent* component = object != nullptr ? object->asCom() : nullptr;
  if (component == nullptr) return;
  if (UIKit::Transition* transition = component->GetTransition(tname)) transition->Stop();
  if (!isAll) return;
  // Passing false for `isAll` is what keeps the recursion to one level.
  for (int i = 0; i < component->numChildren(); ++i) StopTransition(component->GetChildAt(i), tname, false);
}

void UIViewExtension::Bind(Reflect::ClassBuilder<UIViewExtension>& b) {
  using Self = UIViewExtension;
  // In the static forms the object is a named argument; in the extension forms it is the receiver
  // and drops out of the name list. Both lead to the same functions, so the names after it have to
  // stay in step.
  b.StaticMethod("SetOnClick", &Self::SetOnClick, {"object", "callback"})
      .StaticMethod("FindChild", &Self::FindChild, {"component", "childName"})
      .StaticMethod("RemoveDisplayObject", &Self::RemoveDisplayObject, {"component"})
      .StaticMethod("SetNativeObjectEx", &Self::SetNativeObjectEx, {"graph", "displayObject"})
      .StaticMethod("SetGoWrapperTarget", &Self::SetGoWrapperTarget, {"graph", "obj"})
      .StaticMethod("SetDisplayObjectAnimation", &Self::SetDisplayObjectAnimation, {"component", "aniname"})
      .StaticMethod("AddItemFromPoolAt", &Self::AddItemFromPoolAt, {"list", "index"})
      .StaticMethod("TweenMove", &Self::TweenMove, {"object", "endValue", "duration", {"OnComplete", nullptr}})
      .StaticMethod("StopTransition", &Self::StopTransition, {"object", "tname", {"isAll", false}})
      // The toolkit's own SetOnClick already replaces the handler; the rest become the objects' operations.
      .Extension<UIKit::GComponent>("FindChild", &Self::FindChild, {"childName"})
      .Extension<UIKit::GComponent>("RemoveDisplayObject", &Self::RemoveDisplayObject)
      .Extension<UIKit::GGraph>("SetNativeObjectEx", &Self::SetNativeObjectEx, {"displayObject"})
      .Extension<UIKit::GGraph>("SetGoWrapperTarget", &Self::SetGoWrapperTarget, {"obj"})
      .Extension<UIKit::GComponent>("SetDisplayObjectAnimation", &Self::SetDisplayObjectAnimation, {"aniname"})
      .Extension<UIKit::GList>("AddItemFromPoolAt", &Self::AddItemFromPoolAt, {"index"})
      .Extension<UIKit::GObject>("TweenMove", &Self::TweenMove, {"endValue", "duration", {"OnComplete", nullptr}})
      .Extension<UIKit::GObject>("StopTransition", &Self::StopTransition, {"tname", {"isAll", false}});
}

}  // namespace Game::Runtime
