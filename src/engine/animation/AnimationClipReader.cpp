/*
 * Builds an AnimationClip from JSON in one pass, failing at the first entry that breaks a rule.
 * Read parses the text and hands its root to ReadEntry, which also takes a clip nested in a larger
 * document. For each curve, ReadEntry resolves the property text to a target and component, then
 * reads the keys and fills in missing tangents. Events come last, because their times are checked
 * against the clip's length, which may itself come from the last key.
 */
#include "engine/animation/AnimationClipReader.h"

#include <algorithm>
#include <limits>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/AssetDocument.h"
#include "engine/graphics/Shader.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::VariantKind;
using Target = AnimationClip::Target;

constexpr double kMaxTime = 1e6;
// The largest finite float, so a number within plus or minus this converts to float without
// overflowing.
constexpr double kMaxValue = std::numeric_limits<float>::max();

// The letter's position is the index: "z" in "xyz" gives 2. The size test is needed because find
// also accepts "xy" and the empty string.
int componentOf(const JsonReader& entry, std::string_view suffix, std::string_view letters) {
  auto at = letters.find(suffix);
  if (suffix.size() != 1 || at == std::string_view::npos)
    entry.Fail("unknown component '" + std::string(suffix) + "' (one of " + std::string(letters) + ")");
  return static_cast<int>(at);
}

// "localPosition.x", "localEulerAngles.y", "localScale.z", "material._Value",
// "material._Color.r", "material._Offset.w".
void readProperty(const JsonReader& entry, AnimationClip::Curve& curve) {
  const std::string& text = entry.String();
  auto dot = text.find('.');
  if (dot == std::string::npos) entry.Fail("'" + text + "' is not a property (\"localPosition.x\", \"material._Value\", ...)");
  std::string_view head = std::string_view(text).substr(0, dot), rest = std::string_view(text).substr(dot + 1);
  if (head == "material") {
    auto second = rest.find('.');
    // Without a second dot, second is npos and substr takes all of rest, so "material._Value"
    // gives "_Value" and stays a float curve.
    curve.propertyName = std::string(rest.substr(0, second));
    if (curve.propertyName.empty()) entry.Fail("a material curve needs a property name");
    curve.target = Target::MaterialFloat;
    if (second != std::string_view::npos) {
      std::string_view suffix = rest.substr(second + 1);
      // The two letter sets share no letter, so the suffix alone picks the kind: ".g" is component
      // 1 of a colour, ".w" component 3 of a vector. Other suffixes count as vector and fail in
      // componentOf.
      bool colour = suffix.size() == 1 && std::string_view("rgba").find(suffix) != std::string_view::npos;
      curve.target = colour ? Target::MaterialColor : Target::MaterialVector;
      curve.component = componentOf(entry, suffix, colour ? "rgba" : "xyzw");
    }
    curve.propertyId = Shader::PropertyToID(curve.propertyName);
    return;
  }
  if (head == "localPosition") curve.target = Target::LocalPosition;
  else if (head == "localEulerAngles") curve.target = Target::LocalEulerAngles;
  else if (head == "localScale") curve.target = Target::LocalScale;
  else entry.Fail("unknown property '" + std::string(head) + "' (localPosition, localEulerAngles, localScale or material)");
  curve.component = componentOf(entry, rest, "xyz");
}

Keyframe readKey(const JsonReader& entry) {
  Keyframe k;
  if (entry.Value().Kind() != VariantKind::List || (entry.Size() != 2 && entry.Size() != 4))
    entry.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
  k.time = AssetDocument::Number(entry[0], 0, kMaxTime);
  k.value = AssetDocument::Number(entry[1], -kMaxValue, kMaxValue);
  if (entry.Size() == 4) {
    k.inTangent = AssetDocument::Number(entry[2], -kMaxValue, kMaxValue);
    k.outTangent = AssetDocument::Number(entry[3], -kMaxValue, kMaxValue);
  }
  return k;
}

// Keys given without tangents run straight to their neighbours.
AnimationCurve readKeys(const JsonReader& entry) {
  std::size_t n = AssetDocument::ListSize(entry);
  if (n == 0) entry.Fail("a curve needs at least one key");
  std::vector<Keyframe> keys;
  std::vector<bool> tangents;
  for (std::size_t i = 0; i < n; ++i) {
    keys.push_back(readKey(entry[i]));
    tangents.push_back(entry[i].Size() == 4);
    // Strictly increasing times keep the slope divisions below from dividing by zero and give
    // Evaluate the order its binary search needs.
    if (i > 0 && keys[i].time <= keys[i - 1].time) entry[i].Fail("keys must be in increasing time");
  }
  // A second pass, since an out tangent needs the key after it. Keys [0, 1] and [2, 5] both get
  // slope (5 - 1) / (2 - 0) = 2 on the facing sides, which gives 3 at time 1. The outer tangents
  // of the end keys stay unset; Evaluate doesn't read them.
  for (std::size_t i = 0; i < n; ++i) {
    if (tangents[i]) continue;
    if (i > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    if (i + 1 < n) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  }
  return AnimationCurve(std::move(keys));
}

Reflect::Ref<AnimationEvent> readEvent(const JsonReader& entry, float length) {
  AssetDocument::CheckKeys(entry, {"time", "functionName", "stringParameter", "floatParameter", "intParameter"});
  auto e = Reflect::MakeRef<AnimationEvent>();
  e->time = AssetDocument::Number(entry["time"], 0, length);
  e->functionName = entry["functionName"].String();
  if (e->functionName.empty()) entry["functionName"].Fail("an event needs a function name");
  if (entry["stringParameter"].IsGiven()) e->stringParameter = entry["stringParameter"].String();
  if (entry["floatParameter"].IsGiven())
    e->floatParameter = AssetDocument::Number(entry["floatParameter"], -kMaxValue, kMaxValue);
  if (entry["intParameter"].IsGiven()) {
    std::int64_t i = entry["intParameter"].Integer();
    // Checked while still 64 bits wide, as the cast below would silently change a larger number.
    if (i < INT32_MIN || i > INT32_MAX) entry["intParameter"].Fail("not a 32-bit integer");
    e->intParameter = static_cast<int>(i);
  }
  return e;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClipReader::ReadEntry(const JsonReader& entry, const std::string& fallbackName) {
  AssetDocument::CheckKeys(entry, {"name", "length", "loop", "frameRate", "curves", "events"});
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(entry["name"].IsGiven() ? entry["name"].String() : fallbackName);
  if (clip->name().empty()) entry["name"].Fail("a clip needs a name");
  if (entry["loop"].IsGiven()) clip->SetLooping(entry["loop"].Bool());
  if (entry["frameRate"].IsGiven()) clip->SetFrameRate(AssetDocument::Number(entry["frameRate"], 1, 1000));
  JsonReader curves = entry["curves"];
  float lastKey = 0;
  for (std::size_t i = 0; i < AssetDocument::ListSize(curves); ++i) {
    JsonReader c = curves[i];
    AssetDocument::CheckKeys(c, {"path", "property", "keys"});
    AnimationClip::Curve curve;
    if (c["path"].IsGiven()) curve.path = c["path"].String();
    readProperty(c["property"], curve);
    curve.curve = readKeys(c["keys"]);
    // back() is valid here: readKeys rejects an empty list, and its order makes the last key the
    // latest.
    lastKey = std::max(lastKey, curve.curve.keys().back().time);
    clip->AddCurve(std::move(curve));
  }
  // Must precede the events, whose times are limited to this length. A given length may be shorter
  // than the last key; playback then wraps or stops at the length.
  clip->SetLength(entry["length"].IsGiven() ? AssetDocument::Number(entry["length"], 0, kMaxTime) : lastKey);
  std::vector<Reflect::Ref<AnimationEvent>> events;
  JsonReader list = entry["events"];
  for (std::size_t i = 0; i < AssetDocument::ListSize(list); ++i) events.push_back(readEvent(list[i], clip->length()));
  clip->SetEvents(std::move(events));
  return clip;
}

std::unique_ptr<AnimationClip> AnimationClipReader::Read(std::string_view text, const std::string& file) {
  std::unique_ptr<AnimationClip> clip;
  // "clips/Run.anim" gives "Run". With no slash, npos + 1 is 0 and the whole name is kept; with no
  // dot, nothing is cut.
  std::string stem = file.substr(file.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find_last_of('.'));
  AssetDocument::Read(text, file, [&](const JsonReader& root) { clip = ReadEntry(root, stem); });
  return clip;
}

}  // namespace Engine
