/*
 * Owns the UI tree and its camera, and turns the engine's touches and mouse into UI events. The
 * input step runs ReadInput, which passes each finger, or the left mouse button, to Begin, Move or
 * End; these keep one TouchState per id and hit-test the tree from the root. Touch and click
 * events climb from an object through its ancestors, while drag events go to the dragged object
 * alone. Listeners may dispose objects, so touches hold them through handles that are read again
 * after calls.
 */
#include "uikit/Stage.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/input/Input.h"
#include "uikit/FontManager.h"
#include "uikit/GButton.h"
#include "uikit/GRoot.h"
#include "uikit/StageRenderer.h"
#include "uikit/UIContentScaler.h"
#include "uikit/UIPackage.h"

namespace UIKit {
namespace {

// Never destroyed at exit, where the object table its objects' handles use may be gone
// already; Shutdown (run by the quit handlers at the end of a run) frees it.
std::unique_ptr<Stage>& instance() {
  static auto* stage = new std::unique_ptr<Stage>();
  return *stage;
}

// Screen y is measured from the bottom: on a screen 1080 high, y 1000 becomes 80.
Engine::Vector2 toStage(Engine::Vector2 screen) { return {screen.x, static_cast<float>(Engine::Screen::height()) - screen.y}; }

// Returns the deepest hit in the subtree of `o`; `toStage` maps the local units of `o` to stage
// pixels. Hiding, disabling touch on or ignoring an object takes its whole subtree out.
GObject* hitTest(GObject* o, const Placement& toStage, Engine::Vector2 p, const GObject* ignore) {
  if (o == ignore || !o->shown() || !o->touchable()) return nullptr;
  Engine::Vector2 local = toStage.Invert(p);
  if (GComponent* c = o->asCom()) {
    const std::vector<GObject*>& order = c->drawOrder();
    // Reverse drawing order, so the child drawn last, on top, wins. Children are asked before the
    // component's own area is tested, so a child reaching outside its parent can still be hit.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (GObject* hit = hitTest(*it, toStage.Then((*it)->localToParent()), p, ignore)) return hit;
    // A component that is not opaque lets the point through to whatever lies beneath it.
    return c->opaque && o->HitTest(local) ? o : nullptr;
  }
  return o->HitTest(local) ? o : nullptr;
}

// The first of `a` and its ancestors that `b` is or lies under.
GObject* commonAncestor(GObject* a, GObject* b) {
  for (GObject* x = a; x != nullptr; x = x->parent())
    for (GObject* y = b; y != nullptr; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

// Calls `listener` of `from` and each ancestor, through handles: a listener may dispose any of them.
void bubble(GObject* from, EventListener& (GObject::*listener)(), EventContext& context, bool click) {
  // The chain is fixed before the first call, so a listener that moves an object to another parent
  // does not change who is called.
  std::vector<Reflect::Handle<GObject>> chain;
  for (GObject* o = from; o != nullptr; o = o->parent()) chain.emplace_back(o);
  for (const auto& h : chain) {
    GObject* o = h.Get();
    if (o == nullptr) continue;
    context.sender = o;
    if (click) o->Clicked();
    // Clicked may itself dispose the object, so the handle is read once more before its listener
    // is used.
    if ((o = h.Get()) != nullptr) (o->*listener)().Call(context);
  }
}

}  // namespace

Stage& Stage::inst() {
  std::unique_ptr<Stage>& s = instance();
  if (!s) {
    ReleaseAtQuit();
    s.reset(new Stage());
    // The instance is already set here, so an inst() call made while the camera is being built
    // gets this stage instead of making a second one.
    s->MakeCamera();
  }
  return *s;
}

Stage* Stage::instIfExists() { return instance().get(); }

// The pointer is null before the destructor runs, so instIfExists() gives null to objects being
// disposed by it.
void Stage::Shutdown() { instance().reset(); }

void Stage::ReleaseAtQuit() {
  // Stays set after Shutdown, so a stage made afresh does not add the handler a second time.
  static bool registered = false;
  if (registered) return;
  registered = true;
  Engine::Application::AddQuitHandler([] {
    // The stage goes first, so UI objects are disposed while the packages and fonts are still
    // there.
    Shutdown();
    UIPackage::RemoveAllPackages();
    FontManager::Clear();
  });
}

Stage::Stage() : root_(std::make_unique<GRoot>()) {
  root_->name = "GRoot";
  root_->opaque = false;
  root_->FitScreen();
  inputStep_ = Engine::PlayerLoop::AddStep(Engine::FramePhase::Input, Engine::FrameStepOrder::UIInput, "UI input",
                                           [this] { ReadInput(); });
}

// The tree and the loose objects go before the camera. The camera's handle may already be empty if
// its object was destroyed elsewhere.
Stage::~Stage() {
  root_.reset();
  loose_.clear();
  if (Engine::Camera* c = camera_.Get()) Engine::Object::DestroyImmediate(c->gameObject());
}

void Stage::MakeCamera() {
  auto* go = new Engine::GameObject("Stage Camera");
  go->SetLayer(kUILayer);
  Engine::Object::DontDestroyOnLoad(go);
  Engine::Camera* camera = go->AddComponent<Engine::Camera>();
  camera->orthographic = true;
  // Clearing depth only keeps what earlier cameras drew, and depth 100 puts this camera after
  // those with a lower one. The mask, 1 << 5 = 32, lets it see the UI layer alone.
  camera->clearFlags = Engine::CameraClearFlags::Depth;
  camera->cullingMask = 1 << kUILayer;
  camera->depth = 100;
  camera->nearClipPlane = -30;
  camera->farClipPlane = 30;
  go->AddComponent<StageRenderer>();
  camera_ = camera;
}

Engine::Camera* Stage::stageCamera() const { return camera_.Get(); }

StageRenderer* Stage::renderer() const {
  Engine::Camera* c = camera_.Get();
  return c != nullptr ? c->gameObject()->GetComponent<StageRenderer>() : nullptr;
}

void Stage::AdoptLoose(std::unique_ptr<GObject> object) {
  if (!object) return;
  // The object remembers its slot, so TakeLoose finds it without a search.
  object->looseIndex_ = static_cast<int>(loose_.size());
  loose_.push_back(std::move(object));
}

std::unique_ptr<GObject> Stage::TakeLoose(GObject* object) {
  int i = object->looseIndex_;
  // Confirms that the slot really holds this object; one that is not loose gives null.
  if (i < 0 || i >= looseCount() || loose_[static_cast<std::size_t>(i)].get() != object) return nullptr;
  std::unique_ptr<GObject> owned = std::move(loose_[static_cast<std::size_t>(i)]);
  // The last object fills the gap: taking A from A, B, C leaves C, B, with C's index now 0. When
  // the object is itself last this is skipped, since its slot is already empty and must not be
  // dereferenced.
  if (static_cast<std::size_t>(i) + 1 != loose_.size()) {
    loose_[static_cast<std::size_t>(i)] = std::move(loose_.back());
    loose_[static_cast<std::size_t>(i)]->looseIndex_ = i;
  }
  loose_.pop_back();
  object->looseIndex_ = -1;
  return owned;
}

// Ownership passes to the caller. Gives null for an object that has no parent and is not among the
// loose ones.
std::unique_ptr<GObject> Stage::Take(GObject* object) {
  if (object->parent() != nullptr) return object->parent()->Detach(object);
  return TakeLoose(object);
}

// Entries stay after a touch ends, with `down` false, and are reused for the same id. The pointer
// holds only until Begin adds an entry, which may move the others.
Stage::TouchState* Stage::Find(int id) {
  for (TouchState& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const Stage::TouchState* Stage::Find(int id) const { return const_cast<Stage*>(this)->Find(id); }

int Stage::touchCount() const {
  int n = 0;
  for (const TouchState& t : touches_) n += t.down ? 1 : 0;
  return n;
}

Engine::Vector2 Stage::GetTouchPosition(int touchId) const {
  const TouchState* t = Find(touchId);
  return t != nullptr ? t->position : lastPosition_;
}

GObject* Stage::touchTarget() const { return HitTest(lastPosition_); }

GObject* Stage::HitTest(Engine::Vector2 stagePoint, const GObject* ignore) const {
  // The last position starts at (-1, -1), so before any input nothing is hit.
  if (stagePoint.x < 0 || stagePoint.y < 0) return nullptr;
  float s = UIContentScaler::scaleFactor();
  // Root units are scaled to pixels: with a scale factor of 2, a point at (100, 50) in the root's
  // parent space lies at stage (200, 100).
  Placement rootToStage{s, s, 0, 0};
  GObject* hit = hitTest(root_.get(), rootToStage.Then(root_->localToParent()), stagePoint, ignore);
  // The root itself counts as no hit, so a touch on empty screen is not a touch on the UI.
  return hit == root_.get() ? nullptr : hit;
}

void Stage::ReadInput() {
  // Done before any hit test, so touches are tested against the current screen size.
  root_->FitScreen();
  int fingers = Engine::Input::touchCount();
  bool fingerStates = false;
  for (const TouchState& t : touches_) fingerStates = fingerStates || t.down;
  for (int i = 0; i < fingers; ++i) {
    Engine::Touch t = Engine::Input::GetTouch(i);
    Engine::Vector2 at = toStage(t.position);
    switch (t.phase) {
      case Engine::TouchPhase::Began: Begin(t.fingerId, at); break;
      case Engine::TouchPhase::Moved:
      case Engine::TouchPhase::Stationary: Move(t.fingerId, at); break;
      case Engine::TouchPhase::Ended:
      case Engine::TouchPhase::Canceled: End(t.fingerId, at); break;
    }
  }
  // The mouse uses id 0, which a finger may have too; while fingers are reported it is not read,
  // so both cannot drive one touch in the same frame.
  if (fingers > 0 || (fingerStates && Engine::Input::touchCount() > 0)) return;
  Engine::Vector3 mouse = Engine::Input::mousePosition();
  Engine::Vector2 at = toStage({mouse.x, mouse.y});
  if (Engine::Input::GetMouseButtonDown(0)) Begin(0, at);
  else if (Engine::Input::GetMouseButton(0)) Move(0, at);
  // Tested apart from the press, because a button can go down and up within one frame; Begin then
  // runs before End.
  if (Engine::Input::GetMouseButtonUp(0)) End(0, at);
}

void Stage::Begin(int id, Engine::Vector2 at) {
  TouchState* t = Find(id);
  if (t == nullptr) {
    touches_.push_back({});
    t = &touches_.back();
    t->id = id;
  }
  t->down = true;
  t->position = t->downPosition = lastPosition_ = at;
  t->dragging = false;
  t->dragged = nullptr;
  GObject* hit = HitTest(at);
  t->target = hit;
  t->dragCandidate = nullptr;
  // The nearest draggable object, from the hit one upwards, is what a later Move may start
  // dragging.
  for (GObject* o = hit; o != nullptr; o = o->parent())
    if (o->draggable()) {
      t->dragCandidate = o;
      break;
    }
  if (hit == nullptr) return;
  for (GObject* o = hit; o != nullptr; o = o->parent())
    if (auto* b = dynamic_cast<GButton*>(o)) b->SetPressed(true);
  EventContext context{hit, hit, id, at};
  // Comes last, once the touch is marked down and its fields are set, so a listener can call
  // StartDrag for this touch.
  bubble(hit, &GObject::onTouchBegin, context, false);
}

void Stage::Move(int id, Engine::Vector2 at) {
  TouchState* t = Find(id);

  if (t == nullptr || !t->down) return;
  Engine::Vector2 delta = at - t->position;
  t->position = lastPosition_ = at;
  if (!t->dragging && t->dragCandidate.Get() != nullptr) {
    // Measured from where the touch went down, so slow movement adds up over frames. A shift of
    // (3, 4) gives 25, which does not exceed 5 * 5; (4, 4) gives 32 and starts the drag.
    Engine::Vector2 d = at - t->downPosition;
    if (d.x * d.x + d.y * d.y > kDragThreshold * kDragThreshold) {
      t->dragging = true;
      t->dragged = t->dragCandidate;
      // Takes in the whole way since the press, so the object catches up with the finger instead
      // of lagging by the threshold.
      delta = at - t->downPosition;
      GObject* o = t->dragged.Get();
      EventContext context{o, o, id, at};
      o->onDragStart().Call(context);
    }
  }
  // Read again because the drag-start listener may have disposed the object or called StopDrag.
  GObject* o = t->dragged.Get();
  if (!t->dragging || o == nullptr || (delta.x == 0 && delta.y == 0)) return;
  // The shift is in stage pixels and the position in parent units: 10 pixels under a parent scale
  // of 2 move the object by 5. An axis with zero scale does not move.
  Placement parent = o->parent() != nullptr ? o->parent()->localToStage()
                                            : Placement{UIContentScaler::scaleFactor(), UIContentScaler::scaleFactor(), 0, 0};
  o->SetPosition(o->x() + (parent.sx != 0 ? delta.x / parent.sx : 0), o->y() + (parent.sy != 0 ? delta.y / parent.sy : 0));
  EventContext context{o, o, id, at};
  o->onDragMove().Call(context);
}

void Stage::End(int id, Engine::Vector2 at) {
  TouchState* found = Find(id);
  if (found == nullptr || !found->down) return;
  // Applies the last stretch of movement first; this can even start a drag, which then ends below.
  Move(id, at);
  // Works from a copy and clears the stored state before any listener runs, so IsDragging is
  // already false for this touch in onDragEnd.
  TouchState t = *found;
  found->down = false;
  found->dragging = false;
  found->dragged = nullptr;
  found->target = nullptr;
  lastPosition_ = at;
  for (GObject* o = t.target.Get(); o != nullptr; o = o->parent())
    if (auto* b = dynamic_cast<GButton*>(o)) b->SetPressed(false);
  if (t.dragging) {
    GObject* dragged = t.dragged.Get();
    if (dragged == nullptr) return;
    Reflect::Handle<GObject> keep(dragged);
    EventContext end{dragged, dragged, id, at};
    dragged->onDragEnd().Call(end);
    // A drag-end listener that took the object off the stage has dropped it itself.
    if ((dragged = keep.Get()) == nullptr || !dragged->onStage()) return;
    // The dragged object is left out of the hit test, as it usually lies under the pointer itself.
    // The nearest object upwards with an onDrop listener takes the drop, and no other does.
    for (GObject* o = HitTest(at, dragged); o != nullptr; o = o->parent()) {
      if (o->onDrop().isEmpty()) continue;
      EventContext drop{o, dragged, id, at, Reflect::Variant::FromObject(dragged)};
      o->onDrop().Call(drop);
      break;
    }
    // A touch that ended a drag gives neither a touch-end event nor a click.
    return;
  }
  // Touch end goes to what lies under the release point, which may differ from the object pressed.
  Reflect::Handle<GObject> upHandle(HitTest(at));
  if (GObject* up = upHandle.Get()) {
    EventContext context{up, up, id, at};
    bubble(up, &GObject::onTouchEnd, context, false);
  }
  // A touch-end listener may have disposed either.
  GObject* up = upHandle.Get();
  GObject* down = t.target.Get();
  if (down == nullptr || up == nullptr) return;
  // Pressing a button's icon and releasing on its label clicks the button, the first ancestor they
  // share. If they share only the root there is no click.
  GObject* clicked = commonAncestor(down, up);
  if (clicked == nullptr || clicked == root_.get()) return;
  EventContext context{clicked, down, id, at};
  bubble(clicked, &GObject::onClick, context, true);
}

// Starts at once, without the threshold or a check of draggable(). A negative id takes the first
// touch that is down; with no such touch nothing happens.
void Stage::StartDrag(GObject* object, int touchId) {
  if (object == nullptr) return;
  TouchState* t = nullptr;
  for (TouchState& s : touches_)
    if (s.down && (touchId < 0 || s.id == touchId)) {
      t = &s;
      break;
    }
  if (t == nullptr) return;
  t->dragging = true;
  t->dragged = object;
  t->dragCandidate = object;
  EventContext context{object, object, t->id, t->position};
  object->onDragStart().Call(context);
}

// Calls no listener itself; the touch stays down.
void Stage::StopDrag(GObject* object) {
  for (TouchState& t : touches_)
    if (t.dragged.Get() == object) {
      t.dragging = false;
      t.dragged = nullptr;
    }
}

bool Stage::IsDragging(const GObject* object) const {
  for (const TouchState& t : touches_)
    if (t.dragging && t.dragged.Get() == object) return true;
  return false;
}

// Each getter goes through inst(), so a script's first read of one creates the stage.
void Stage::Bind(Reflect::ClassBuilder<Stage>& b) {
  // Scripts see the one stage through static members.
  b.StaticProperty("touchCount", +[] { return inst().touchCount(); })
      .StaticProperty("touchPosition", +[] { return inst().touchPosition(); })
      .StaticProperty("isTouchOnUI", +[] { return inst().isTouchOnUI(); })
      .StaticProperty("touchTarget", +[] { return inst().touchTarget(); })
      .StaticProperty("stageCamera", +[] { return inst().stageCamera(); })
      .StaticMethod("GetTouchPosition", +[](int touchId) { return inst().GetTouchPosition(touchId); }, {"touchId"});
}

}  // namespace UIKit
