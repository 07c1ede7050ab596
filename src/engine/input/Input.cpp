/*
 * Keeps one process-wide input state and answers the queries from it. ReadFrame first ends what
 * lasted one frame, then collects the events of the sources and applies them one by one to
 * buttons, touches, keys and sensors. A finger can drive the pointer: it is remembered as
 * pointerFinger, and its begin, moves and end are passed on to button 0. Mouse key codes are
 * routed to the same button records, so asking by key code or by button number gives the same
 * answer.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <optional>
#include <stdexcept>

#include "engine/device/Application.h"
#include "engine/frame/Time.h"
#include "engine/input/KeyName.h"

namespace Engine {
namespace {

constexpr float kAxisSensitivity = 0.1f;

// held lasts until the release, down and up until the next ReadFrame. A press and release within
// one frame leave held false but down and up both true, so a short click is still seen.
struct Button {
  bool held = false;
  bool down = false;
  bool up = false;
};

struct State {
  std::array<Button, Input::kMouseButtons> buttons;
  Vector2 pointer{0, 0};
  Vector2 pointerDelta{0, 0};
  Vector2 scroll{0, 0};
  std::vector<Touch> touches;
  // The finger that acts as pointer button 0.
  std::optional<int> pointerFinger;
  // Indexed by key code. Mouse codes leave no mark here, since setKey sends them to the buttons.
  std::bitset<kKeyCodeBound> keysHeld, keysDown, keysUp;
  Vector3 acceleration{0, 0, 0};
  Gyroscope gyro;
  // Empty until SetTouchSupported is called; until then the platform decides.
  std::optional<bool> touchSupported;
  bool multiTouch = true;
  bool simulateMouse = true;
  // Not owned: ReadFrame calls through these pointers, so a source must be removed before it is
  // destroyed.
  std::vector<InputSource*> sources;
  // This frame's events, kept to reuse the space.
  std::vector<InputEvent> events;
};

// Never destroyed: the gyroscope may still be reached through a handle at exit.
State& state() {
  static auto* s = new State();
  return *s;
}

const Button& button(int index) {
  if (index < 0 || index >= Input::kMouseButtons)
    throw std::invalid_argument("mouse button " + std::to_string(index) + " is not in 0.." +
                                std::to_string(Input::kMouseButtons - 1));
  return state().buttons[index];
}

// Maps Mouse0 and the six codes after it to 0..6 and other keys to -1. The code two above Mouse0
// gives 2.
int mouseButtonOf(KeyCode key) {
  int code = static_cast<int>(key);
  int first = static_cast<int>(KeyCode::Mouse0);
  return code >= first && code < first + Input::kMouseButtons ? code - first : -1;
}

// Guards the bitset lookups, whose operator[] does not check its index.
bool validKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeBound; }

KeyCode keyNamed(const std::string& name) {
  std::optional<KeyCode> key = KeyName::Find(name);
  if (!key) throw std::invalid_argument("input key named '" + name + "' is unknown");
  return *key;
}

// The result points into the touches vector, so it must not be used after a touch is added or
// erased.
Touch* findTouch(int finger) {
  auto& touches = state().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [finger](const Touch& t) { return t.fingerId == finger; });
  return it == touches.end() ? nullptr : &*it;
}

bool finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Moves within a frame add up: x going from 10 to 15 and then to 12 leaves a delta of 2.
void movePointer(const Vector2& to) {
  State& s = state();
  s.pointerDelta += to - s.pointer;
  s.pointer = to;
}

// An event's button outside the range is dropped, whereas a query for one throws. Pressing a
// button that is already held does not set down again.
void pressButton(int index, const std::optional<Vector2>& at) {
  if (index < 0 || index >= Input::kMouseButtons) return;
  // The pointer moves first, so a press is seen together with the place where it happened.
  if (at) movePointer(*at);
  Button& b = state().buttons[index];
  if (!b.held) b.down = true;
  b.held = true;
}

void releaseButton(int index, const std::optional<Vector2>& at) {
  if (index < 0 || index >= Input::kMouseButtons) return;
  if (at) movePointer(*at);
  Button& b = state().buttons[index];
  // A release without a press reports no up, though its position has still moved the pointer.
  if (b.held) b.up = true;
  b.held = false;
}

void moveTouch(int finger, Vector2 to) {
  Touch* touch = findTouch(finger);
  if (touch == nullptr || finished(*touch)) return;
  touch->deltaPosition += to - touch->position;
  touch->position = to;
  // A touch that began this frame keeps Began, or its start would never be seen; its position and
  // delta still follow the move.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  if (state().pointerFinger == finger) movePointer(to);
}

// Starts a touch, or treats the event as a move when the finger is already down. With multi-touch
// off, a new finger is left out while another is down; touches that ended this frame are still
// listed but do not count as down.
void beginTouch(int finger, Vector2 at) {
  State& s = state();
  Touch* touch = findTouch(finger);
  if (touch == nullptr) {
    bool othersDown = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) { return !finished(t); });
    if (othersDown && !s.multiTouch) return;
    s.touches.push_back(Touch{finger, TouchPhase::Began, at, {0, 0}});
  } else if (finished(*touch)) {
    // The same finger lifted and put down again within one frame.
    *touch = Touch{finger, TouchPhase::Began, at, {0, 0}};
  } else {
    return moveTouch(finger, at);
  }
  // A finger takes the pointer only as it comes down. When the pointer finger lifts, others
  // already down do not inherit it; the next one to begin does.
  if (s.simulateMouse && !s.pointerFinger) {
    s.pointerFinger = finger;
    pressButton(0, at);
  }
}

// Marks the touch as ended or canceled but leaves it in the list, so the game can see the final
// phase for this frame; endLastFrame erases it. Ending an unknown or already finished touch does
// nothing.
void endTouch(int finger, const std::optional<Vector2>& at, TouchPhase phase) {
  Touch* touch = findTouch(finger);
  if (touch == nullptr || finished(*touch)) return;
  if (at) {
    touch->deltaPosition += *at - touch->position;
    touch->position = *at;
  }
  touch->phase = phase;
  // simulateMouse is not asked here: if it was switched off during the touch, button 0 must still
  // be released or it would stay held.
  if (state().pointerFinger == finger) {
    state().pointerFinger.reset();
    releaseButton(0, at);
  }
}

void setKey(KeyCode key, bool down) {
  if (int b = mouseButtonOf(key); b >= 0) {
    if (down) pressButton(b, std::nullopt);
    else releaseButton(b, std::nullopt);
    return;
  }
  if (!validKey(key)) return;
  State& s = state();
  std::size_t i = static_cast<std::size_t>(key);
  // Only a change counts, so repeated key-down events from a held key do not report new presses. A
  // key tapped within one frame has both its down and up bits set.
  if (down && !s.keysHeld[i]) s.keysDown[i] = true;
  if (!down && s.keysHeld[i]) s.keysUp[i] = true;
  s.keysHeld[i] = down;
}

void apply(const InputEvent& e) {
  State& s = state();
  switch (e.type) {
    case InputEventType::PointerDown: return pressButton(e.button, e.position);
    case InputEventType::PointerMove:
      if (e.position) movePointer(*e.position);
      return;
    case InputEventType::PointerUp: return releaseButton(e.button, e.position);
    // A touch reported without a position starts where the pointer is.
    case InputEventType::TouchBegin: return beginTouch(e.button, e.position.value_or(s.pointer));
    case InputEventType::TouchMove:
      if (e.position) moveTouch(e.button, *e.position);
      return;
    case InputEventType::TouchEnd: return endTouch(e.button, e.position, TouchPhase::Ended);
    case InputEventType::TouchCancel: return endTouch(e.button, e.position, TouchPhase::Canceled);
    case InputEventType::KeyDown: return setKey(e.key, true);
    case InputEventType::KeyUp: return setKey(e.key, false);
    case InputEventType::Scroll: s.scroll += e.scroll; return;
    case InputEventType::Acceleration: s.acceleration = e.acceleration; return;
    case InputEventType::Gyro:
      // A gyro event may carry one reading or both; the one left out keeps its former value.
      if (e.attitude) s.gyro.SetAttitude(*e.attitude);
      if (e.rotationRate) s.gyro.SetRotationRate(*e.rotationRate);
      return;
    case InputEventType::Focus: return Application::SetFocus(e.flag);
    case InputEventType::Pause: return Application::SetPause(e.flag);
  }
}

// Held buttons and keys, the pointer's place and the sensor readings carry over; what lasts one
// frame is cleared. It has to run before new events are applied, or it would wipe them out.
void endLastFrame() {
  State& s = state();
  for (Button& b : s.buttons) b.down = b.up = false;
  s.keysDown.reset();
  s.keysUp.reset();
  s.pointerDelta = {0, 0};
  s.scroll = {0, 0};
  // Finished touches go first, so that the loop below does not turn them back into Stationary
  // ones.
  std::erase_if(s.touches, finished);
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

}  // namespace

bool Input::GetMouseButton(int b) { return button(b).held; }
bool Input::GetMouseButtonDown(int b) { return button(b).down; }
bool Input::GetMouseButtonUp(int b) { return button(b).up; }
Vector3 Input::mousePosition() { return Vector3(state().pointer, 0); }
Vector2 Input::mouseScrollDelta() { return state().scroll; }

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount())
    throw std::out_of_range("touch " + std::to_string(index) + " of " + std::to_string(touchCount()));
  // The caller gets a copy, which later frames do not update.
  return state().touches[index];
}

std::vector<Touch> Input::touches() { return state().touches; }

bool Input::touchSupported() { return state().touchSupported.value_or(Application::isMobilePlatform()); }
void Input::SetTouchSupported(bool supported) { state().touchSupported = supported; }
bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }
bool Input::simulateMouseWithTouches() { return state().simulateMouse; }
void Input::SetSimulateMouseWithTouches(bool simulate) { state().simulateMouse = simulate; }

float Input::GetAxis(const std::string& axisName) {
  const State& s = state();
  if (axisName == "Mouse X") return s.pointerDelta.x * kAxisSensitivity;
  if (axisName == "Mouse Y") return s.pointerDelta.y * kAxisSensitivity;
  if (axisName == "Mouse ScrollWheel") return s.scroll.y * kAxisSensitivity;
  throw std::invalid_argument("input axis '" + axisName + "' is not set up");
}

// GetAxis does no smoothing, so there is no separate raw value.
float Input::GetAxisRaw(const std::string& axisName) { return GetAxis(axisName); }

bool Input::GetKey(KeyCode key) {
  if (int b = mouseButtonOf(key); b >= 0) return state().buttons[b].held;
  // A code outside the range reads as not held, while an unknown name throws in keyNamed.
  return validKey(key) && state().keysHeld[static_cast<std::size_t>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
  if (int b = mouseButtonOf(key); b >= 0) return state().buttons[b].down;
  return validKey(key) && state().keysDown[static_cast<std::size_t>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
  if (int b = mouseButtonOf(key); b >= 0) return state().buttons[b].up;
  return validKey(key) && state().keysUp[static_cast<std::size_t>(key)];
}

bool Input::GetKey(const std::string& name) { return GetKey(keyNamed(name)); }
bool Input::GetKeyDown(const std::string& name) { return GetKeyDown(keyNamed(name)); }
bool Input::GetKeyUp(const std::string& name) { return GetKeyUp(keyNamed(name)); }

bool Input::anyKey() {
  const State& s = state();
  // Both places are asked because a pressed mouse button does not appear in keysHeld.
  return s.keysHeld.any() || std::any_of(s.buttons.begin(), s.buttons.end(), [](const Button& b) { return b.held; });
}

bool Input::anyKeyDown() {
  const State& s = state();
  return s.keysDown.any() || std::any_of(s.buttons.begin(), s.buttons.end(), [](const Button& b) { return b.down; });
}

Vector3 Input::acceleration() { return state().acceleration; }
// Points into the state, which is never destroyed, so the pointer stays good and must not be
// deleted by the caller.
Gyroscope* Input::gyro() { return &state().gyro; }

void Input::AddSource(InputSource& source) {
  auto& sources = state().sources;
  // A source listed twice would be read twice in a frame, so adding it again does nothing.
  if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void Input::RemoveSource(InputSource& source) { std::erase(state().sources, &source); }

void Input::ReadFrame() {
  State& s = state();
  endLastFrame();
  s.events.clear();
  long frame = Time::frameCount();
  // Events take effect in the order the sources were added. Collecting them all before applying
  // any keeps this loop from running over a list that a behaviour is changing.
  for (InputSource* source : s.sources) source->Read(frame, s.events);
  // Applying a focus or pause event runs behaviours, which may add or remove sources, but never read.
  for (const InputEvent& e : s.events) apply(e);
}

void Input::Bind(Reflect::ClassBuilder<Input>& b) {
  // GetKey, GetKeyDown and GetKeyUp have two overloads each, so a cast picks the one meant.
  // touchSupported is registered without its setter.
  b.StaticMethod("GetMouseButton", &Input::GetMouseButton, {"button"})
      .StaticMethod("GetMouseButtonDown", &Input::GetMouseButtonDown, {"button"})
      .StaticMethod("GetMouseButtonUp", &Input::GetMouseButtonUp, {"button"})
      .StaticProperty("mousePosition", &Input::mousePosition)
      .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
      .StaticProperty("touchCount", &Input::touchCount)
      .StaticMethod("GetTouch", &Input::GetTouch, {"index"})
      .StaticProperty("touches", &Input::touches)
      .StaticProperty("touchSupported", &Input::touchSupported)
      .StaticProperty("multiTouchEnabled", &Input::multiTouchEnabled, &Input::SetMultiTouchEnabled)
      .StaticProperty("simulateMouseWithTouches", &Input::simulateMouseWithTouches, &Input::SetSimulateMouseWithTouches)
      .StaticMethod("GetAxis", &Input::GetAxis, {"axisName"})
      .StaticMethod("GetAxisRaw", &Input::GetAxisRaw, {"axisName"})
      .StaticMethod("GetKey", static_cast<bool (*)(KeyCode)>(&Input::GetKey), {"key"})
      .StaticMethod("GetKey", static_cast<bool (*)(const std::string&)>(&Input::GetKey), {"name"})
      .StaticMethod("GetKeyDown", static_cast<bool (*)(KeyCode)>(&Input::GetKeyDown), {"key"})
      .StaticMethod("GetKeyDown", static_cast<bool (*)(const std::string&)>(&Input::GetKeyDown), {"name"})
      .StaticMethod("GetKeyUp", static_cast<bool (*)(KeyCode)>(&Input::GetKeyUp), {"key"})
      .StaticMethod("GetKeyUp", static_cast<bool (*)(const std::string&)>(&Input::GetKeyUp), {"name"})
      .StaticProperty("anyKey", &Input::anyKey)
      .StaticProperty("anyKeyDown", &Input::anyKeyDown)
      .StaticProperty("acceleration", &Input::acceleration)
      .StaticProperty("gyro", &Input::gyro);
}

}  // namespace Engine
