/*
 * Reads recorded input from a JSON list and plays it back by frame number. Load passes a file's
 * text to Parse, which checks each entry through readEvent: its kind, its keys, its frame, then
 * the fields of that kind. Pressed is carried from entry to entry, so a release without a press is
 * refused where it stands. Parse turns JSON and field errors into InputReplayError with the
 * source's name in front. Read then hands out the events whose frame has come, relying on the
 * frame order that Parse enforces.
 */
#include "engine/input/InputReplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputReplayError.h"
#include "engine/input/KeyName.h"
#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/JsonReader.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::VariantKind;

struct EventKind {
  const char* name;
  InputEventType type;
  // The keys an event of this kind may have besides "frame" and "type".
  std::vector<std::string_view> keys;
};

// The names accepted as "type", with the keys that checkKeys lets through. A new kind needs a row
// here and a case in readFields, which reads those keys.
const std::vector<EventKind>& eventKinds() {
  static const std::vector<EventKind> kinds = {
      {"pointerDown", InputEventType::PointerDown, {"button", "position"}},
      {"pointerMove", InputEventType::PointerMove, {"position"}},
      {"pointerUp", InputEventType::PointerUp, {"button", "position"}},
      {"touchBegin", InputEventType::TouchBegin, {"finger", "position"}},
      {"touchMove", InputEventType::TouchMove, {"finger", "position"}},
      {"touchEnd", InputEventType::TouchEnd, {"finger", "position"}},
      {"touchCancel", InputEventType::TouchCancel, {"finger"}},
      {"keyDown", InputEventType::KeyDown, {"key"}},
      {"keyUp", InputEventType::KeyUp, {"key"}},
      {"scroll", InputEventType::Scroll, {"delta"}},
      {"acceleration", InputEventType::Acceleration, {"value"}},
      {"gyro", InputEventType::Gyro, {"attitude", "rotationRate"}},
      {"focus", InputEventType::Focus, {"value"}},
      {"pause", InputEventType::Pause, {"value"}},
  };
  return kinds;
}

// Looks the name up in the table; for an unknown one it lists the known names in the message. No
// return follows the last Fail, so the function counts on Fail throwing.
const EventKind& kindOf(const JsonReader& type) {
  if (!type.IsGiven()) type.Fail("missing");
  const std::string& name = type.String();
  for (const EventKind& kind : eventKinds())
    if (name == kind.name) return kind;
  std::string known;
  for (const EventKind& kind : eventKinds()) known += std::string(known.empty() ? "" : ", ") + kind.name;
  type.Fail("unknown event type '" + name + "' (one of " + known + ")");
}

JsonReader required(const JsonReader& entry, std::string_view key) {
  JsonReader value = entry[key];
  // An absent key still yields a reader, so the failure is raised on that key and not on the whole
  // entry.
  if (!value.IsGiven()) value.Fail("missing");
  return value;
}

float number(const JsonReader& entry) {
  double n = entry.Number();
  // A double beyond float's range has no defined conversion, so 1e39 is refused, as float ends
  // near 3.4e38.
  if (std::abs(n) > std::numeric_limits<float>::max()) entry.Fail("number out of range");
  return static_cast<float>(n);
}

std::vector<float> numbers(const JsonReader& entry, std::size_t count) {
  // The kind is tested first, so the size is asked only of a list. Both shorter and longer lists
  // are refused.
  if (entry.Value().Kind() != VariantKind::List || entry.Size() != count)
    entry.Fail("a list of " + std::to_string(count) + " numbers expected");
  std::vector<float> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(number(entry[i]));
  return out;
}

Vector2 vector2(const JsonReader& entry) {
  auto n = numbers(entry, 2);
  return {n[0], n[1]};
}

Vector3 vector3(const JsonReader& entry) {
  auto n = numbers(entry, 3);
  return {n[0], n[1], n[2]};
}

// The bounds must fit an int, as those of both callers do; then the cast at the end loses nothing.
int integerIn(const JsonReader& entry, std::int64_t low, std::int64_t high, std::string_view what) {
  std::int64_t n = entry.Integer();
  if (n < low || n > high)
    entry.Fail(std::string(what) + " " + std::to_string(n) + " is not in " + std::to_string(low) + ".." +
               std::to_string(high));
  return static_cast<int>(n);
}

// What is down so far, so that an event that does not fit it names its entry.
struct Pressed {
  // Kept apart because the numbers overlap: button 0 and finger 0 may be down at the same time.
  std::set<int> buttons, fingers, keys;
};

void press(const JsonReader& entry, std::set<int>& down, int id, const std::string& what) {
  // insert reports false when the id was already in the set, which means a second press without a
  // release.
  if (!down.insert(id).second) entry.Fail(what + " is already down");
}

void release(const JsonReader& entry, std::set<int>& down, int id, const std::string& what) {
  if (down.erase(id) == 0) entry.Fail(what + " is not down");
}

void checkKeys(const JsonReader& entry, const EventKind& kind) {
  std::set<std::string_view> seen;
  for (const auto& member : entry.Members()) {
    std::string_view key = member.first;
    JsonReader value = entry.Member(member);
    // Repeats are looked for before "frame" and "type" are passed over, so those two may not be
    // repeated either.
    if (!seen.insert(key).second) value.Fail("repeated key");
    if (key == "frame" || key == "type") continue;
    if (std::find(kind.keys.begin(), kind.keys.end(), key) == kind.keys.end())
      value.Fail(std::string("unknown key for a ") + kind.name + " event");
  }
}

KeyCode keyOf(const JsonReader& entry) {
  const std::string& name = entry.String();
  std::optional<KeyCode> key = KeyName::Find(name);
  if (!key) entry.Fail("no key is named '" + name + "'");
  // Buttons are tracked in their own set; taken as a key, a press would escape the check against
  // pointerDown entries.
  if (*key >= KeyCode::Mouse0) entry.Fail("'" + name + "' is a pointer button: give pointerDown or pointerUp");
  return *key;
}

// Gives nothing only when the position is both optional and absent; one that is given must be a
// valid pair either way.
std::optional<Vector2> position(const JsonReader& entry, bool needed) {
  JsonReader p = needed ? required(entry, "position") : entry["position"];
  return p.IsGiven() ? std::optional(vector2(p)) : std::nullopt;
}

void readPointer(const JsonReader& entry, InputEvent& e, Pressed& pressed) {
  // Only a pointerUp may leave its position out; the button is then released where the pointer
  // already is.
  e.position = position(entry, e.type != InputEventType::PointerUp);
  if (e.type == InputEventType::PointerMove) return;
  JsonReader button = entry["button"];
  // Without "button" the primary one, 0, is meant.
  e.button = button.IsGiven() ? integerIn(button, 0, Input::kMouseButtons - 1, "button") : 0;
  std::string what = "button " + std::to_string(e.button);
  if (e.type == InputEventType::PointerDown) press(entry, pressed.buttons, e.button, what);
  else release(entry, pressed.buttons, e.button, what);
}

// Reads the finger into the event's button field, where Input looks for it, and checks it against
// the fingers down so far.
void readTouch(const JsonReader& entry, InputEvent& e, Pressed& pressed) {
  e.button = integerIn(required(entry, "finger"), 0, std::numeric_limits<int>::max(), "finger");
  std::string what = "finger " + std::to_string(e.button);
  switch (e.type) {
    case InputEventType::TouchBegin:
      e.position = position(entry, true);
      return press(entry, pressed.fingers, e.button, what);
    case InputEventType::TouchMove:
      e.position = position(entry, true);
      // A move needs a finger that is down but leaves the set as it is.
      if (!pressed.fingers.contains(e.button)) entry.Fail(what + " is not down");
      return;
    default:
      // Ends and cancels share this branch. A cancel carries no position, and checkKeys has
      // already refused one.
      if (e.type == InputEventType::TouchEnd) e.position = position(entry, false);
      return release(entry, pressed.fingers, e.button, what);
  }
}

void readKey(const JsonReader& entry, InputEvent& e, Pressed& pressed) {
  JsonReader key = required(entry, "key");
  e.key = keyOf(key);
  std::string what = "key '" + key.String() + "'";
  // The set holds key codes, not names, so the check does not depend on how a key is spelled.
  if (e.type == InputEventType::KeyDown) press(entry, pressed.keys, static_cast<int>(e.key), what);
  else release(entry, pressed.keys, static_cast<int>(e.key), what);
}

void readGyro(const JsonReader& entry, InputEvent& e) {
  JsonReader attitude = entry["attitude"], rate = entry["rotationRate"];
  if (!attitude.IsGiven() && !rate.IsGiven()) entry.Fail("a gyro event needs \"attitude\" or \"rotationRate\"");
  if (attitude.IsGiven()) {
    auto q = numbers(attitude, 4);
    Quaternion value = QuaternionMath::Make(q[0], q[1], q[2], q[3]);
    // Refused before normalizing, since a length of almost zero gives no direction to keep.
    if (glm::length(value) < 1e-6f) attitude.Fail("an attitude of length 0 is no rotation");
    // Other lengths are scaled to 1: four numbers with one 2 and three zeros become one 1 and
    // three zeros.
    e.attitude = glm::normalize(value);
  }
  if (rate.IsGiven()) e.rotationRate = vector3(rate);
}

void readFields(const JsonReader& entry, InputEvent& e, Pressed& pressed) {
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp: return readPointer(entry, e, pressed);
    case InputEventType::TouchBegin:
    case InputEventType::TouchMove:
    case InputEventType::TouchEnd:
    case InputEventType::TouchCancel: return readTouch(entry, e, pressed);
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: return readKey(entry, e, pressed);
    case InputEventType::Scroll: {
      JsonReader delta = required(entry, "delta");
      // A single number is a vertical scroll: 3 becomes (0, 3), while [1, 3] also scrolls
      // sideways.
      e.scroll = delta.Value().Kind() == VariantKind::List ? vector2(delta) : Vector2(0, number(delta));
      return;
    }
    case InputEventType::Acceleration: e.acceleration = vector3(required(entry, "value")); return;
    case InputEventType::Gyro: return readGyro(entry, e);
    case InputEventType::Focus:
    case InputEventType::Pause: e.flag = required(entry, "value").Bool(); return;
  }
}

InputReplay::Event readEvent(const JsonReader& entry, long previousFrame, Pressed& pressed) {
  entry.Members();
  // The kind is settled first because the permitted keys and the fields to read depend on it.
  const EventKind& kind = kindOf(entry["type"]);
  checkKeys(entry, kind);
  JsonReader frame = required(entry, "frame");
  InputReplay::Event event;
  event.frame = frame.Integer();
  if (event.frame < 1) frame.Fail("frame " + std::to_string(event.frame) + " is before the first frame, 1");
  // An equal frame is accepted, so several events can share one; they keep their listed order.
  if (event.frame < previousFrame)
    frame.Fail("frame " + std::to_string(event.frame) + " is listed after frame " + std::to_string(previousFrame) +
               "; events are listed in frame order");
  event.event.type = kind.type;
  readFields(entry, event.event, pressed);
  return event;
}

// Cuts the leading field name off the message, since Parse puts the field in front itself and it
// would appear twice. A message without that prefix is returned unchanged.
std::string reasonOf(const Reflect::FieldError& e) {
  std::string prefix = "field '" + e.Field() + "': ";
  std::string what = e.what();
  return what.starts_with(prefix) ? what.substr(prefix.size()) : what;
}

}  // namespace

std::vector<InputReplay::Event> InputReplay::Parse(std::string_view text, const std::string& sourceName) {
  Reflect::Variant tree;
  try {
    tree = Reflect::Json::Parse(text);
  } catch (const Reflect::JsonError& e) {
    throw InputReplayError(sourceName + ": " + e.what());
  }
  std::vector<Event> events;
  try {
    JsonReader root(tree);
    if (tree.Kind() != VariantKind::List) root.Expected("a list of events");
    Pressed pressed;
    // Each entry's lower bound is the frame of the one before it, or 1 for the first. Anything
    // still down after the last entry is accepted.
    for (std::size_t i = 0; i < root.Size(); ++i)
      events.push_back(readEvent(root[i], events.empty() ? 1 : events.back().frame, pressed));
  } catch (const Reflect::FieldError& e) {
    // An error tied to no field gives just the source and the reason.
    throw InputReplayError(sourceName + ": " + (e.Field().empty() ? reasonOf(e) : e.Field() + ": " + reasonOf(e)));
  }
  return events;
}

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputReplayError(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw InputReplayError(path + ": cannot read the file");
  // The path doubles as the source name, so errors in the content name the file as well.
  return std::make_unique<InputReplay>(Parse(text.str(), path));
}

// Nothing is checked here: a list that did not come from Parse must already be in frame order, or
// an event with a later frame holds back those behind it.
InputReplay::InputReplay(std::vector<Event> events) : events_(std::move(events)) {}

void InputReplay::Read(long frame, std::vector<InputEvent>& events) {
  // next_ keeps the place between calls, so each event is handed out once. With events at frames
  // 1, 3 and 3, readings at 1, 2 and 3 give one, none and two. Comparing with <= also delivers
  // events whose frame was skipped.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) events.push_back(events_[next_].event);
}

}  // namespace Engine
