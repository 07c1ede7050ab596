#pragma once
// The base of every UI object: a rectangle in its parent's units (x right,
// y down from the parent's top-left corner), with a pivot that scaling turns
// about and, when used as anchor, that the position names. An object belongs
// to its parent component; one with no parent belongs to the stage until it
// is added somewhere or disposed. Dispose destroys it and its children at
// once; handles to them read as null from then on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Handle.h"
#include "reflect/Object.h"
#include "reflect/Variant.h"
#include "uikit/EventListener.h"
#include "uikit/Placement.h"

namespace UIKit {

class Controller;
class GComponent;
class Painter;

class GObject : public Reflect::Object {
  REFLECT_CLASS(GObject, Reflect::Object)
 public:
  GObject();
  ~GObject() override;

  std::string name;
  // A free slot for the user.
  Reflect::Variant data;

  float x() const { return x_; }
  float y() const { return y_; }
  void SetX(float v) { SetPosition(v, y_); }
  void SetY(float v) { SetPosition(x_, v); }
  virtual void SetPosition(float x, float y);
  Engine::Vector2 position() const { return {x_, y_}; }
  void SetPositionVector(Engine::Vector2 p) { SetPosition(p.x, p.y); }
  float width() const { return width_; }
  float height() const { return height_; }
  void SetSize(float width, float height);
  Engine::Vector2 size() const { return {width_, height_}; }
  void SetSizeVector(Engine::Vector2 s) { SetSize(s.x, s.y); }

  Engine::Vector2 pivot() const { return {pivotX_, pivotY_}; }
  bool pivotAsAnchor() const { return pivotAsAnchor_; }
  void SetPivot(float x, float y, bool asAnchor = false);
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void SetScale(float x, float y);
  Engine::Vector2 scale() const { return {scaleX_, scaleY_}; }
  void SetScaleVector(Engine::Vector2 s) { SetScale(s.x, s.y); }

  float alpha() const { return alpha_; }
  void SetAlpha(float value);
  bool visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  bool touchable() const { return touchable_; }
  void SetTouchable(bool value) { touchable_ = value; }
  bool draggable() const { return draggable_; }
  void SetDraggable(bool value) { draggable_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int value);

  // Shown on the controller's pages only (none: always).
  void SetVisibleOn(Controller* controller, std::vector<int> pages);
  bool gearVisible() const { return gearVisible_; }
  // Visible by its flag and its controller page.
  bool shown() const { return visible_ && gearVisible_; }

  GComponent* parent() const { return parent_; }
  // This object as a component, or null.
  virtual GComponent* asCom() { return nullptr; }
  // Whether the root is among its ancestors.
  bool onStage() const;
  void RemoveFromParent();

  virtual std::string text() const { return {}; }
  virtual void SetText(const std::string& /*value*/) {}
  virtual std::string icon() const { return {}; }
  virtual void SetIcon(const std::string& /*value*/) {}

  // "ui://package/item" of the item it was made from, or empty.
  const std::string& resourceURL() const { return resourceURL_; }
  void SetResourceURL(std::string url) { resourceURL_ = std::move(url); }

  // The root's size, at the root's top-left.
  void MakeFullScreen();
  // Local units to stage pixels (top-left origin) and back; the root's local
  // units are the stage's divided by the content scale factor.
  Engine::Vector2 LocalToGlobal(Engine::Vector2 p) const;
  Engine::Vector2 GlobalToLocal(Engine::Vector2 p) const;
  Engine::Vector2 LocalToRoot(Engine::Vector2 p) const;
  Engine::Vector2 RootToLocal(Engine::Vector2 p) const;
  // Its own units to its parent's, and where its units land on the stage.
  Placement localToParent() const;
  Placement localToStage() const;

  // The object follows the touch until it lifts (or StopDrag).
  void StartDrag(int touchId = -1);
  void StopDrag();
  bool dragging() const;

  EventListener& onClick() { return onClick_; }
  EventListener& onTouchBegin() { return onTouchBegin_; }
  EventListener& onTouchEnd() { return onTouchEnd_; }
  EventListener& onDragStart() { return onDragStart_; }
  EventListener& onDragMove() { return onDragMove_; }
  EventListener& onDragEnd() { return onDragEnd_; }
  EventListener& onDrop() { return onDrop_; }
  // Sets the click handler, replacing any other; a null function removes it.
  void SetOnClick(std::shared_ptr<Reflect::Callable> function);
  void SetOnDrop(std::shared_ptr<Reflect::Callable> function);
  void SetOnDragEnd(std::shared_ptr<Reflect::Callable> function);
  void RemoveEventListeners();

  // Destroys the object now, taking it out of its parent first.
  void Dispose();
  bool isDisposed() const { return disposing_; }

  // Adds its quads to the painter; `toStage` places its units.
  virtual void Paint(Painter& painter, const Placement& toStage, float alpha);
  // A tap on it or its children, before its click listeners hear of it.
  virtual void Clicked() {}
  // Whether a point in its own units lies on it.
  virtual bool HitTest(Engine::Vector2 local) const;

  static void Bind(Reflect::ClassBuilder<GObject>& b);

 protected:
  virtual void OnSizeChanged() {}
  virtual void OnControllerChanged(Controller* controller);

 private:
  friend class GComponent;
  friend class Controller;
  friend class Stage;

  float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
  float pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool pivotAsAnchor_ = false, visible_ = true, touchable_ = true, draggable_ = false;
  bool gearVisible_ = true, disposing_ = false;
  int sortingOrder_ = 0;
  GComponent* parent_ = nullptr;
  // Its index among the stage's parentless objects, or -1.
  int looseIndex_ = -1;
  std::string resourceURL_;
  Reflect::Handle<Controller> gearController_;
  std::vector<int> gearPages_;

  EventListener onClick_, onTouchBegin_, onTouchEnd_, onDragStart_, onDragMove_, onDragEnd_, onDrop_;
};

}  // namespace UIKit
