/*
 * Holds the geometry, visibility, events and lifetime shared by UI objects. Setters mostly store
 * values, and placements are worked out on demand: localToParent combines position, pivot and
 * scale, localToStage chains that through the ancestors, and the conversion methods apply or
 * invert the result. Size changes reach subclasses through OnSizeChanged and controller changes
 * through OnControllerChanged. Ownership sits with the parent or the stage, and Dispose takes it
 * from whichever holds the object.
 */
#include "uikit/GObject.h"

#include "uikit/Controller.h"
#include "uikit/GComponent.h"
#include "uikit/GRoot.h"
#include "uikit/Stage.h"
#include "uikit/UIContentScaler.h"

namespace UIKit {

GObject::GObject() = default;

GObject::~GObject() = default;

void GObject::SetPosition(float x, float y) {
  x_ = x;
  y_ = y;
}

void GObject::SetSize(float width, float height) {
  // An equal size stops here, so OnSizeChanged runs only when width or height really differs.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  OnSizeChanged();
}

void GObject::SetPivot(float x, float y, bool asAnchor) {
  pivotX_ = x;
  pivotY_ = y;
  pivotAsAnchor_ = asAnchor;
}

void GObject::SetScale(float x, float y) {
  scaleX_ = x;
  scaleY_ = y;
}

void GObject::SetAlpha(float value) { alpha_ = value < 0 ? 0 : value > 1 ? 1 : value; }

void GObject::SetSortingOrder(int value) {
  if (value == sortingOrder_) return;
  sortingOrder_ = value;
  // The parent is told after the new value is stored, so it can read it back from the child.
  if (parent_ != nullptr) parent_->OrderChanged();
}

void GObject::SetVisibleOn(Controller* controller, std::vector<int> pages) {
  gearController_ = controller;
  gearPages_ = std::move(pages);
  // Passing the controller just stored makes it match the gear, so visibility is right at once and
  // not only after the next page change.
  OnControllerChanged(controller);
}

void GObject::OnControllerChanged(Controller* controller) {
  Controller* gear = gearController_.Get();
  // With no controller to follow, the object must not stay hidden by a page chosen earlier.
  if (gear == nullptr) {
    gearVisible_ = true;
    return;
  }
  // Changes of other controllers have no say in this object's visibility.
  if (controller != gear) return;
  gearVisible_ = false;
  for (int page : gearPages_)
    if (page == gear->selectedIndex()) gearVisible_ = true;
}

// The walk starts at the parent, so the root itself answers false. Using instIfExists keeps the
// question from creating a root.
bool GObject::onStage() const {
  for (const GComponent* p = parent_; p != nullptr; p = p->parent_)
    if (p == GRoot::instIfExists()) return true;
  return false;
}

void GObject::RemoveFromParent() {
  if (parent_ != nullptr) parent_->RemoveChild(this);
}

// Copies the root's size once; a later change of the root's size is not followed.
void GObject::MakeFullScreen() {
  GRoot& root = GRoot::inst();
  SetSize(root.width(), root.height());
  SetPosition(0, 0);
}

// Scaling must leave the pivot point in place. For width 100, pivot 0.5, x 10 and scale 2, px is
// 50 and the offset 10 + 50 - 100 = -40, so the box spans -40..160 and its middle stays at 60.
// With the pivot as anchor, left starts at -40 and the offset is -90, which puts the middle on x =
// 10.
Placement GObject::localToParent() const {
  float px = pivotX_ * width_, py = pivotY_ * height_;
  float left = pivotAsAnchor_ ? x_ - px : x_, top = pivotAsAnchor_ ? y_ - py : y_;
  // p -> left + px + (p - px) * scale
  return {scaleX_, scaleY_, left + px - px * scaleX_, top + py - py * scaleY_};
}

Placement GObject::localToStage() const {
  Placement p = localToParent();
  // The outer placement is the receiver and the inner one the argument, so the object's own
  // placement applies first and each ancestor's after it. Swapping them would scale the offsets
  // wrongly.
  for (const GComponent* c = parent_; c != nullptr; c = c->parent_) p = c->localToParent().Then(p);
  // Objects off the root are placed as if they hung under it.
  float s = UIContentScaler::scaleFactor();
  return Placement{s, s, 0, 0}.Then(p);
}

Engine::Vector2 GObject::LocalToGlobal(Engine::Vector2 p) const { return localToStage().Apply(p); }

Engine::Vector2 GObject::GlobalToLocal(Engine::Vector2 p) const { return localToStage().Invert(p); }

Engine::Vector2 GObject::LocalToRoot(Engine::Vector2 p) const {
  Engine::Vector2 g = LocalToGlobal(p);
  float s = UIContentScaler::scaleFactor();
  // Stage pixels become root units: 300 at a scale factor of 1.5 gives 200. RootToLocal multiplies
  // by the same factor before inverting.
  return {g.x / s, g.y / s};
}

Engine::Vector2 GObject::RootToLocal(Engine::Vector2 p) const {
  float s = UIContentScaler::scaleFactor();
  return GlobalToLocal({p.x * s, p.y * s});
}

void GObject::StartDrag(int touchId) { Stage::inst().StartDrag(this, touchId); }

void GObject::StopDrag() { Stage::inst().StopDrag(this); }

// Asks for an existing stage only; without one nothing can be dragged.
bool GObject::dragging() const { return Stage::instIfExists() != nullptr && Stage::instIfExists()->IsDragging(this); }

void GObject::SetOnClick(std::shared_ptr<Reflect::Callable> function) {
  onClick_.Set(EventListener::FromScript(std::move(function)));
}

void GObject::SetOnDrop(std::shared_ptr<Reflect::Callable> function) {
  onDrop_.Set(EventListener::FromScript(std::move(function)));
}

void GObject::SetOnDragEnd(std::shared_ptr<Reflect::Callable> function) {
  onDragEnd_.Set(EventListener::FromScript(std::move(function)));
}

void GObject::RemoveEventListeners() {
  for (EventListener* l : {&onClick_, &onTouchBegin_, &onTouchEnd_, &onDragStart_, &onDragMove_, &onDragEnd_, &onDrop_})
    l->Clear();
}

void GObject::Dispose() {
  if (disposing_) return;
  // Set before detaching, so a Dispose called again during the teardown returns at once.
  disposing_ = true;
  // Takes ownership from the parent, or from the stage for a parentless object. The reset below
  // then destroys this object, so no member may be touched after it, and callers must drop their
  // plain pointers.
  std::unique_ptr<GObject> self;
  if (parent_ != nullptr) self = parent_->Detach(this);
  else if (looseIndex_ >= 0) self = Stage::inst().TakeLoose(this);
  // An object nobody owns (a component's own base during its construction) is left to its owner.
  self.reset();
}

void GObject::Paint(Painter& /*painter*/, const Placement& /*toStage*/, float /*alpha*/) {}

bool GObject::HitTest(Engine::Vector2 local) const {
  // Left and top edges count, right and bottom do not: at width 100, x = 0 hits and x = 100
  // misses, so two touching boxes never both claim a point on their shared edge.
  return local.x >= 0 && local.y >= 0 && local.x < width_ && local.y < height_;
}

void GObject::Bind(Reflect::ClassBuilder<GObject>& b) {
  // Width, height and pivot are bound without setters; scripts change them through size, SetSize
  // and SetPivot.
  b.Field("name", &GObject::name)
      .Field("data", &GObject::data)
      .Property("x", &GObject::x, &GObject::SetX)
      .Property("y", &GObject::y, &GObject::SetY)
      .Property("xy", &GObject::position, &GObject::SetPositionVector)
      .Property("width", &GObject::width)
      .Property("height", &GObject::height)
      .Property("size", &GObject::size, &GObject::SetSizeVector)
      .Property("scale", &GObject::scale, &GObject::SetScaleVector)
      .Property("pivot", &GObject::pivot)
      .Property("pivotAsAnchor", &GObject::pivotAsAnchor)
      .Property("alpha", &GObject::alpha, &GObject::SetAlpha)
      .Property("visible", &GObject::visible, &GObject::SetVisible)
      .Property("touchable", &GObject::touchable, &GObject::SetTouchable)
      .Property("draggable", &GObject::draggable, &GObject::SetDraggable)
      .Property("sortingOrder", &GObject::sortingOrder, &GObject::SetSortingOrder)
      .Property("parent", &GObject::parent)
      .Property("asCom", +[](const GObject& o) { return const_cast<GObject&>(o).asCom(); })
      .Property("text", &GObject::text, &GObject::SetText)
      .Property("icon", &GObject::icon, &GObject::SetIcon)
      .Property("resourceURL", &GObject::resourceURL)
      .Property("onStage", &GObject::onStage)
      .Property("dragging", &GObject::dragging)
      .Property("isDisposed", &GObject::isDisposed)
      .Method("SetXY", &GObject::SetPosition, {"x", "y"})
      .Method("SetSize", &GObject::SetSize, {"width", "height"})
      .Method("SetPivot", &GObject::SetPivot, {"x", "y", {"asAnchor", false}})
      .Method("SetScale", &GObject::SetScale, {"x", "y"})
      .Method("SetOnClick", &GObject::SetOnClick, {"handler"})
      .Method("SetOnDrop", &GObject::SetOnDrop, {"handler"})
      .Method("SetOnDragEnd", &GObject::SetOnDragEnd, {"handler"})
      .Method("RemoveEventListeners", &GObject::RemoveEventListeners)
      .Method("MakeFullScreen", &GObject::MakeFullScreen)
      .Method("LocalToGlobal", &GObject::LocalToGlobal, {"point"})
      .Method("GlobalToLocal", &GObject::GlobalToLocal, {"point"})
      .Method("LocalToRoot", &GObject::LocalToRoot, {"point"})
      .Method("RootToLocal", &GObject::RootToLocal, {"point"})
      .Method("StartDrag", &GObject::StartDrag, {{"touchId", -1}})
      .Method("StopDrag", &GObject::StopDrag)
      .Method("RemoveFromParent", &GObject::RemoveFromParent)
      .Method("Dispose", &GObject::Dispose);
}

}  // namespace UIKit
