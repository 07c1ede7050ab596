/*
 * Holds a component's children and the controllers and transitions that go with them. A child is
 * owned by its parent's list; one without a parent is taken from the stage when added and handed
 * back when removed without dispose, so moving it never destroys it. Adding, detaching and
 * reordering mark the cached draw list as stale, and drawOrder rebuilds it when Paint or another
 * caller next asks. A controller's page change arrives in ApplyController, which passes it to each
 * child.
 */
#include "uikit/GComponent.h"

#include "uikit/UIObjectFactory.h"

#include <algorithm>
#include <stdexcept>

#include "uikit/Controller.h"
#include "uikit/Painter.h"
#include "uikit/Stage.h"
#include "uikit/Transition.h"

namespace UIKit {

GComponent::GComponent() = default;

// Members are destroyed in reverse order of declaration, which would take the controllers before
// the children; hence the lists are emptied by hand.
GComponent::~GComponent() {
  // Children first: their gears look at the controllers.
  children_.clear();
  transitions_.clear();
  controllers_.clear();
}

GObject* GComponent::AddChild(GObject* child) {
  int index = numChildren();
  // A child already here gives up its place first, so the top is one lower: with 3 children,
  // adding one of them again uses index 2.
  if (child != nullptr && child->parent_ == this) --index;
  return AddChildAt(child, index);
}

GObject* GComponent::AddChildAt(GObject* child, int index) {
  if (child == nullptr) throw std::invalid_argument("GComponent.AddChildAt: no child");
  if (child == this) throw std::invalid_argument("GComponent.AddChildAt: a component cannot hold itself");
  // Walks from here up to the root. Holding an ancestor would close a ring of owners, and walks
  // like this one would never end.
  for (const GComponent* p = this; p != nullptr; p = p->parent_)
    if (p == child) throw std::invalid_argument("GComponent.AddChildAt: a component cannot hold its own ancestor");
  // The index counts the list without the child: with 3 children, a newcomer may take 0 to 3, but
  // one of the three only 0 to 2.
  int limit = numChildren() - (child->parent_ == this ? 1 : 0);
  if (index < 0 || index > limit) throw std::out_of_range("GComponent.AddChildAt: index " + std::to_string(index));
  // Ownership moves only after the checks above, so a bad index or parent leaves the child where
  // it was.
  std::unique_ptr<GObject> owned;
  if (child->parent_ != nullptr) owned = child->parent_->Detach(child);
  else owned = Stage::inst().TakeLoose(child);
  // An empty pointer must not get into children_, as drawOrder and the lookups by name use each
  // entry without a check.
  if (!owned) throw std::logic_error("GComponent.AddChildAt: the child has no owner");
  child->parent_ = this;
  children_.insert(children_.begin() + index, std::move(owned));
  OrderChanged();
  return child;
}

// Hands ownership to the caller: dropping the result deletes the child. Null if it is not in the
// list.
std::unique_ptr<GObject> GComponent::Detach(GObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() != child) continue;
    // Taken out before the erase, which would otherwise delete the child along with its entry.
    std::unique_ptr<GObject> owned = std::move(*it);
    children_.erase(it);
    child->parent_ = nullptr;
    OrderChanged();
    return owned;
  }
  return nullptr;
}

GObject* GComponent::RemoveChild(GObject* child, bool dispose) {
  // An object that is not a child here is returned untouched, even with dispose set.
  if (child == nullptr || child->parent_ != this) return child;
  if (dispose) {
    child->Dispose();
    return nullptr;
  }
  Stage::inst().AdoptLoose(Detach(child));
  return child;
}

GObject* GComponent::RemoveChildAt(int index, bool dispose) {
  GObject* child = GetChildAt(index);
  if (child == nullptr) throw std::out_of_range("GComponent.RemoveChildAt: index " + std::to_string(index));
  return RemoveChild(child, dispose);
}

void GComponent::RemoveChildren(int begin, int end, bool dispose) {
  // A negative or too large end means the last child. In an empty component it becomes -1 and the
  // loop does not run.
  if (end < 0 || end >= numChildren()) end = numChildren() - 1;
  // Removes at begin each time, since the children behind it move down: for 1 to 3, index 1 is
  // removed three times.
  for (int i = end; i >= begin && i >= 0; --i) RemoveChildAt(begin, dispose);
}

GObject* GComponent::GetChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Names need not be unique; the child with the lowest index wins.
GObject* GComponent::GetChild(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name == name) return c.get();
  return nullptr;
}

// For "a.b", the first round finds "a" among the children here and moves into it, the second finds
// "b" there and returns it, as no dot follows.
GObject* GComponent::GetChildByPath(const std::string& path) const {
  const GComponent* at = this;
  GObject* found = nullptr;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (at == nullptr) return nullptr;
    found = at->GetChild(step);
    if (found == nullptr || dot == std::string::npos) return found;
    at = found->asCom();
    start = dot + 1;
  }
}

int GComponent::GetChildIndex(const GObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

void GComponent::SetChildIndex(GObject* child, int index) {
  int at = GetChildIndex(child);
  if (at < 0) throw std::invalid_argument("GComponent.SetChildIndex: not a child");
  // Unlike AddChildAt, an index out of range is clamped. It is the place after the child was taken
  // out: moving the first of a, b, c to 2 gives b, c, a.
  index = std::clamp(index, 0, numChildren() - 1);
  std::unique_ptr<GObject> owned = std::move(children_[static_cast<std::size_t>(at)]);
  children_.erase(children_.begin() + at);
  children_.insert(children_.begin() + index, std::move(owned));
  OrderChanged();
}

Controller* GComponent::AddController(const std::string& name, std::vector<std::string> pages) {
  // Each controller has its own allocation, so returned pointers stay valid as the list grows. A
  // repeated name is accepted, but GetController finds only the first.
  controllers_.push_back(std::make_unique<Controller>(this, name, std::move(pages)));
  return controllers_.back().get();
}

Controller* GComponent::GetController(const std::string& name) const {
  for (const auto& c : controllers_)
    if (c->name() == name) return c.get();
  return nullptr;
}

Controller* GComponent::GetControllerAt(int index) const {
  if (index < 0 || index >= numControllers()) return nullptr;
  return controllers_[static_cast<std::size_t>(index)].get();
}

Transition* GComponent::AddTransition(const std::string& name) {
  transitions_.push_back(std::make_unique<Transition>(this, name));
  return transitions_.back().get();
}

Transition* GComponent::GetTransition(const std::string& name) const {
  for (const auto& t : transitions_)
    if (t->name() == name) return t.get();
  return nullptr;
}

Transition* GComponent::GetTransitionAt(int index) const {
  if (index < 0 || index >= numTransitions()) return nullptr;
  return transitions_[static_cast<std::size_t>(index)].get();
}

// Returns the cache itself: its contents hold only until the children next change, so callers
// should not keep the pointers.
const std::vector<GObject*>& GComponent::drawOrder() const {
  if (!orderDirty_) return drawOrder_;
  drawOrder_.clear();
  for (const auto& c : children_) drawOrder_.push_back(c.get());
  // The sort must be stable to keep index order among equals: a, b, c with orders 0, 5, 0 draw as
  // a, c, b.
  std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                   [](const GObject* a, const GObject* b) { return a->sortingOrder() < b->sortingOrder(); });
  orderDirty_ = false;
  return drawOrder_;
}

void GComponent::Paint(Painter& painter, const Placement& toStage, float alpha) {
  // The result is kept so that EndBatching is called only where this component's own BeginBatching
  // returned true.
  bool batching = drawCallBatching && painter.BeginBatching();
  for (GObject* child : drawOrder()) {
    // Skipping a child skips everything below it as well.
    if (!child->shown() || child->alpha() <= 0) continue;
    // Alpha multiplies down the tree: a child at 0.5 in a parent drawn at 0.5 is painted at 0.25.
    child->Paint(painter, toStage.Then(child->localToParent()), alpha * child->alpha());
  }
  if (batching) painter.EndBatching();
}

void GComponent::ApplyController(Controller* controller) {
  // Walks the live list, so a child must not add or remove children of this component while it
  // reacts.
  for (auto& c : children_) c->OnControllerChanged(controller);
}

void GComponent::Bind(Reflect::ClassBuilder<GComponent>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GComponent>(); })
      .Field("drawCallBatching", &GComponent::drawCallBatching)
      .Field("opaque", &GComponent::opaque)
      .Property("numChildren", &GComponent::numChildren)
      .Method("AddChild", &GComponent::AddChild, {"child"})
      .Method("AddChildAt", &GComponent::AddChildAt, {"child", "index"})
      .Method("RemoveChild", &GComponent::RemoveChild, {"child", {"dispose", false}})
      .Method("RemoveChildAt", &GComponent::RemoveChildAt, {"index", {"dispose", false}})
      .Method("RemoveChildren", &GComponent::RemoveChildren, {{"beginIndex", 0}, {"endIndex", -1}, {"dispose", false}})
      .Method("GetChildAt", &GComponent::GetChildAt, {"index"})
      .Method("GetChild", &GComponent::GetChild, {"name"})
      .Method("GetChildByPath", &GComponent::GetChildByPath, {"path"})
      .Method("GetChildIndex", &GComponent::GetChildIndex, {"child"})
      .Method("SetChildIndex", &GComponent::SetChildIndex, {"child", "index"})
      .Method("GetController", &GComponent::GetController, {"name"})
      .Method("GetControllerAt", &GComponent::GetControllerAt, {"index"})
      .Method("GetTransition", &GComponent::GetTransition, {"name"})
      .Method("GetTransitionAt", &GComponent::GetTransitionAt, {"index"});
}

}  // namespace UIKit
