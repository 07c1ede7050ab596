#pragma once
// The program's operations on the toolkit's objects, offered to scripts as
// operations of those objects.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "reflect/ClassBuilder.h"

namespace Engine {
class GameObject;
}

namespace Reflect {
class Callable;
}

namespace UIKit {
class GComponent;
class GGraph;
class GList;
class GObject;
class GoWrapper;
class GTweener;
}  // namespace UIKit

namespace Game::Runtime {

class UIViewExtension {
 public:
  // Replaces every other click handler.
  static void SetOnClick(UIKit::GObject* object, std::shared_ptr<Reflect::Callable> callback);
  // `childName` is a dot-separated path; null when a step names no child, or
  // an object that is not a component is asked for a child.
  static UIKit::GObject* FindChild(UIKit::GComponent* component, const std::string& childName);
  // Every object wrapper among the component's children ends with no target;
  // an entity let go is hidden through the entity component while it knows it.
  static void RemoveDisplayObject(UIKit::GComponent* component);
  static void SetNativeObjectEx(UIKit::GGraph* graph, UIKit::GoWrapper* displayObject);
  // Puts `obj` (or nothing) into the placeholder, through its wrapper if it has
  // one, whose previous object is destroyed (an entity: hidden through the
  // entity component, or left alone once that no longer knows it); else
  // through a new wrapper.
  static UIKit::GoWrapper* SetGoWrapperTarget(UIKit::GGraph* graph, Engine::GameObject* obj);
  static void SetDisplayObjectAnimation(UIKit::GComponent* component, const std::string& aniname);
  static UIKit::GObject* AddItemFromPoolAt(UIKit::GList* list, int index);
  static UIKit::GTweener* TweenMove(UIKit::GObject* object, Engine::Vector2 endValue, float duration,
                                    std::shared_ptr<Reflect::Callable> OnComplete);
  // With `isAll`, also the transitions of that name of the direct children, no deeper.
  static void StopTransition(UIKit::GObject* object, const std::string& tname, bool isAll);

  static void Bind(Reflect::ClassBuilder<UIViewExtension>& b);
};

}  // namespace Game::Runtime
