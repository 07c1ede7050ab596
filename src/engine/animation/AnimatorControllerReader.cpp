/*
 * Turns an animator controller's JSON into a RuntimeAnimatorController, or throws at the first
 * entry that breaks a rule. Read takes the parameters, then the clips, then the layers, because
 * later parts look names up in earlier ones: states need clips, and conditions need parameters.
 * Small readers each turn one entry into a filled struct. References to states and parameters are
 * stored as vector indexes, so the file's order is kept.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <set>

#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/Animator.h"
#include "engine/scene/AssetDocument.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::VariantKind;
using Controller = RuntimeAnimatorController;

// Keeps float defaults and thresholds well under the largest float, about 3.4e38, so a checked
// value stays finite when held in a float.
constexpr double kMaxValue = 1e30;

// Gives the state's index, which transitions and defaultState store in place of the name. It sees
// just the states already pushed to the layer, and the missing return after the loop relies on
// Fail throwing.
int findState(const Controller::Layer& layer, const JsonReader& entry) {
  const std::string& name = entry.String();
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  entry.Fail("no state '" + name + "' in layer '" + layer.name + "'");
}

// Skips handles whose clip is gone. The first match is enough, because Read refuses a second clip
// of the same name.
AnimationClip* findClip(const std::vector<Reflect::Handle<AnimationClip>>& clips, const JsonReader& entry) {
  const std::string& name = entry.String();
  for (const auto& c : clips)
    if (c.Get() != nullptr && c->name() == name) return c.Get();
  entry.Fail("no clip '" + name + "' among the controller's clips");
}

Controller::Parameter readParameter(const JsonReader& entry) {
  AssetDocument::CheckKeys(entry, {"name", "type", "default"});
  Controller::Parameter p;
  p.name = entry["name"].String();
  if (p.name.empty()) entry["name"].Fail("a parameter needs a name");
  // The choice is cast straight to the enum, so this list must keep the order of ParameterType:
  // Bool is third in both and becomes 2.
  p.type = static_cast<Controller::ParameterType>(AssetDocument::Choice(entry["type"], {"Float", "Int", "Bool", "Trigger"}));
  JsonReader given = entry["default"];
  if (!given.IsGiven()) return p;
  switch (p.type) {
    case Controller::ParameterType::Float: p.defaultValue = AssetDocument::Number(given, -kMaxValue, kMaxValue); break;
    case Controller::ParameterType::Int: {
      std::int64_t i = given.Integer();
      // A float holds each whole number exactly up to 2^24 = 16777216; 16777217 would already
      // round to 16777216, so larger defaults are refused rather than changed.
      if (i < -(1 << 24) || i > (1 << 24)) given.Fail("an integer parameter's default must be within ±16777216");
      p.defaultValue = static_cast<float>(i);
      break;
    }
    default: p.defaultValue = given.Bool() ? 1 : 0; break;
  }
  return p;
}

Controller::Condition readCondition(const Controller& c, const JsonReader& entry) {
  AssetDocument::CheckKeys(entry, {"parameter", "mode", "threshold"});
  Controller::Condition cond;
  cond.parameter = c.FindParameter(entry["parameter"].String());
  if (cond.parameter < 0) entry["parameter"].Fail("no parameter '" + entry["parameter"].String() + "'");
  cond.mode = static_cast<Controller::ConditionMode>(
      AssetDocument::Choice(entry["mode"], {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}));
  Controller::ParameterType type = c.parameters()[cond.parameter].type;
  bool flag = type == Controller::ParameterType::Bool || type == Controller::ParameterType::Trigger;
  bool flagMode = cond.mode == Controller::ConditionMode::If || cond.mode == Controller::ConditionMode::IfNot;
  // The two must agree: a Trigger with Greater gives true and false and fails, while a Float with
  // Less gives false and false and passes.
  if (flag != flagMode)
    entry["mode"].Fail(flag ? "a bool or trigger parameter takes If or IfNot" : "a number parameter takes Greater, Less, Equals or NotEqual");
  if (entry["threshold"].IsGiven()) cond.threshold = AssetDocument::Number(entry["threshold"], -kMaxValue, kMaxValue);
  return cond;
}

Controller::Transition readTransition(const Controller& c, const Controller::Layer& layer, const JsonReader& entry) {
  AssetDocument::CheckKeys(entry, {"from", "to", "duration", "exitTime", "conditions"});
  Controller::Transition t;
  // A missing source, or the word Any, becomes -1 before state names are looked at; other text
  // must name a state of this layer.
  t.from = entry["from"].IsGiven() && entry["from"].String() != "Any" ? findState(layer, entry["from"]) : -1;
  t.to = findState(layer, entry["to"]);
  if (entry["duration"].IsGiven()) t.duration = AssetDocument::Number(entry["duration"], 0, 1000);
  if (entry["exitTime"].IsGiven()) {
    t.hasExitTime = true;
    t.exitTime = AssetDocument::Number(entry["exitTime"], 0, 1e6);
  }
  JsonReader conditions = entry["conditions"];
  for (std::size_t i = 0; i < AssetDocument::ListSize(conditions); ++i)
    t.conditions.push_back(readCondition(c, conditions[i]));
  if (t.conditions.empty() && !t.hasExitTime) entry.Fail("a transition needs conditions or an exit time");
  // An exit time is measured on the source state, and a transition from any state has no fixed
  // source, so it cannot rest on an exit time alone.
  if (t.from < 0 && t.conditions.empty()) entry.Fail("a transition from any state needs conditions");
  return t;
}

Controller::State readState(const std::vector<Reflect::Handle<AnimationClip>>& clips, const std::string& layerName,
                            const JsonReader& entry) {
  AssetDocument::CheckKeys(entry, {"name", "clip", "speed", "loop"});
  Controller::State s;
  s.name = entry["name"].String();
  if (s.name.empty()) entry["name"].Fail("a state needs a name");
  s.shortNameHash = Animator::StringToHash(s.name);
  // Layer Base and state Run are hashed as Base.Run, the full path that AnimatorStateInfo::IsName
  // can match.
  s.fullPathHash = Animator::StringToHash(layerName + "." + s.name);
  if (entry["clip"].IsGiven()) s.clip = findClip(clips, entry["clip"]);
  if (entry["speed"].IsGiven()) s.speed = AssetDocument::Number(entry["speed"], -100, 100);
  // A given value wins, even false; otherwise the clip decides, so the clip has to be looked up
  // first. A state with no clip does not loop by default.
  s.loop = entry["loop"].IsGiven() ? entry["loop"].Bool() : (s.clip.Get() != nullptr && s.clip->isLooping());
  return s;
}

Controller::Layer readLayer(const Controller& c, const std::vector<Reflect::Handle<AnimationClip>>& clips,
                            const JsonReader& entry, bool first) {
  AssetDocument::CheckKeys(entry, {"name", "weight", "defaultState", "states", "transitions"});
  Controller::Layer layer;
  layer.name = entry["name"].String();
  if (layer.name.empty()) entry["name"].Fail("a layer needs a name");
  // The first layer stays at full weight whatever number is given.
  if (entry["weight"].IsGiven()) layer.weight = first ? 1 : AssetDocument::Number(entry["weight"], 0, 1);
  JsonReader states = entry["states"];
  std::set<std::string> names;
  for (std::size_t i = 0; i < AssetDocument::ListSize(states); ++i) {
    layer.states.push_back(readState(clips, layer.name, states[i]));
    if (!names.insert(layer.states.back().name).second) states[i]["name"].Fail("a second state of this name");
  }
  if (layer.states.empty()) states.Fail("a layer needs at least one state");
  // Left out, this stays 0, the first state, which exists because an empty list was refused above.
  if (entry["defaultState"].IsGiven()) layer.defaultState = findState(layer, entry["defaultState"]);
  JsonReader transitions = entry["transitions"];
  for (std::size_t i = 0; i < AssetDocument::ListSize(transitions); ++i)
    layer.transitions.push_back(readTransition(c, layer, transitions[i]));
  return layer;
}

}  // namespace

std::unique_ptr<RuntimeAnimatorController> AnimatorControllerReader::Read(std::string_view text, const std::string& file) {
  auto c = std::make_unique<Controller>();
  AssetDocument::Read(text, file, [&](const JsonReader& root) {
    AssetDocument::CheckKeys(root, {"name", "parameters", "clips", "layers"});
    // For ui/door.controller this leaves door.controller, and the next line door. Without a slash
    // find_last_of gives npos, and adding 1 wraps to 0, so the whole name is kept.
    std::string stem = file.substr(file.find_last_of('/') + 1);
    c->SetName(root["name"].IsGiven() ? root["name"].String() : stem.substr(0, stem.find_last_of('.')));
    JsonReader parameters = root["parameters"];
    for (std::size_t i = 0; i < AssetDocument::ListSize(parameters); ++i) {
      c->parameters_.push_back(readParameter(parameters[i]));
      // FindParameter returns the first match, so with Speed, Jump, Speed the third entry finds 0
      // instead of 2 and is refused.
      if (c->FindParameter(c->parameters_.back().name) != static_cast<int>(i))
        parameters[i]["name"].Fail("a second parameter of this name");
    }
    JsonReader clips = root["clips"];
    for (std::size_t i = 0; i < AssetDocument::ListSize(clips); ++i) {
      JsonReader entry = clips[i];
      AnimationClip* clip = nullptr;
      // A string names an asset, which the controller holds by handle alone; anything else is a
      // clip written in place, which ownClips_ keeps alive.
      if (entry.Value().Kind() == VariantKind::String) {
        clip = Resources::Load<AnimationClip>(entry.String());
        if (clip == nullptr) entry.Fail("no animation clip asset '" + entry.String() + "'");
      } else {
        c->ownClips_.push_back(AnimationClipReader::ReadEntry(entry, "clip " + std::to_string(i)));
        clip = c->ownClips_.back().get();
      }
      for (const auto& other : c->clips_)
        if (other.Get() != nullptr && other->name() == clip->name()) entry.Fail("a second clip named '" + clip->name() + "'");
      c->clips_.emplace_back(clip);
    }
    JsonReader layers = root["layers"];
    std::set<std::string> names;
    for (std::size_t i = 0; i < AssetDocument::ListSize(layers); ++i) {
      c->layers_.push_back(readLayer(*c, c->clips_, layers[i], i == 0));
      if (!names.insert(c->layers_.back().name).second) layers[i]["name"].Fail("a second layer of this name");
    }
    if (c->layers_.empty()) layers.Fail("a controller needs at least one layer");
  });
  return c;
}

}  // namespace Engine
