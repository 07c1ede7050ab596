/*
 * Runs a small state machine per layer and writes the resulting pose. A frame step, or a direct
 * Update, calls Advance, which moves each layer's playheads, collects the events they passed,
 * follows at most one transition per layer, applies the pose and only then sends the events. Play,
 * the cross-fades and transitions all go through Start, which sets the layer's `to` and `from`
 * playheads. Layers and parameters are indexed in the controller's order, so they are rebuilt
 * whenever a controller is set. Curve targets are looked up once per clip and cached until Rebind.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <zlib.h>

#include "engine/camera/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/graphics/Material.h"
#include "engine/log/Debug.h"

namespace Engine {
namespace {

using Controller = RuntimeAnimatorController;
using Target = AnimationClip::Target;

// A frame spanning more loops than this sends the events of the last ones only.
constexpr double kMaxLoopsPerAdvance = 1000;

// Never deleted, so an animator destroyed during program exit can still remove itself from the
// list.
std::vector<Animator*>& animators() {
  static auto* list = new std::vector<Animator*>();
  return *list;
}

// 0 for a missing state or clip. Callers rely on that: a fade measured against it becomes a cut,
// and a normalized start becomes 0 seconds.
float clipLength(const Controller::State* s) {
  const AnimationClip* clip = s != nullptr ? s->clip.Get() : nullptr;
  return clip != nullptr ? clip->length() : 0;
}

// blend(2, 6, 0.25) is 3. Full weight returns `to` itself, so no rounding from the old value
// creeps in.
float blend(float from, float to, float weight) { return weight >= 1 ? to : from + (to - from) * weight; }

// Curves that differ only in component, such as localPosition.x and localPosition.y on one path,
// belong together and are written in one go.
bool sameGroup(const AnimationClip::Curve& a, const AnimationClip::Curve& b) {
  return a.path == b.path && a.target == b.target && a.propertyId == b.propertyId;
}

}  // namespace

Animator::Animator() {
  // The static registers the step once, when the first animator is built; later animators only
  // join the list.
  static FrameStep step = PlayerLoop::AddStep(FramePhase::Update, FrameStepOrder::Animators, "Animators", [] { AdvanceAll(); });
  animators().push_back(this);
}

Animator::~Animator() { std::erase(animators(), this); }

void Animator::AdvanceAll() {
  // Works on a copy made of handles, because event handlers run inside the loop and may create or
  // destroy animators. A destroyed one reads as null and is skipped; a new one waits for the next
  // call.
  std::vector<Reflect::Handle<Animator>> all(animators().begin(), animators().end());
  for (const auto& handle : all) {
    Animator* a = handle.Get();
    if (a == nullptr || a->gameObject() == nullptr || !a->isActiveAndEnabled() || a->controller_.Get() == nullptr) continue;
    float delta = a->updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    a->Advance(delta * a->speed_);
  }
}

int Animator::StringToHash(const std::string& name) {
  // uLong can be 64 bits wide, so the sum is narrowed to 32 bits first; sums with the top bit set
  // come out negative.
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  return static_cast<int>(static_cast<std::uint32_t>(crc));
}

// Old state is dropped before the null check, so a null controller leaves no layers and no
// parameters. Values are copied in the controller's order, which is how conditions index them.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  controller_ = controller;
  Rebind();
  layers_.clear();
  parameters_.clear();
  if (controller == nullptr) return;
  for (const auto& p : controller->parameters()) parameters_.push_back(p.defaultValue);
  layers_.resize(controller->layers().size());
  // Marked fresh, so an event at time 0 is sent on the first advance.
  for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].to = {controller->layers()[i].defaultState, 0, true};
}

void Animator::SetControllerName(const std::string& name) {
  controllerName_ = name;
  SetRuntimeAnimatorController(name.empty() ? nullptr : RuntimeAnimatorController::Find(name));
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

std::string Animator::GetLayerName(int layer) const {
  if (controller_.Get() == nullptr || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers()[layer].name;
}

// The controller is held by a handle while layers_ keeps its size, so a valid layer index alone
// doesn't prove there is a controller to read.
const Controller::State* Animator::StateOf(int layer, const Playing& p) const {
  const Controller* c = controller_.Get();
  if (c == nullptr || p.state < 0 || layer < 0 || layer >= layerCount()) return nullptr;
  return &c->layers()[layer].states[p.state];
}

// Matches the short name or the full path, and the first match in layer and state order wins. With
// no match both numbers are -1, so callers need test only one.
std::pair<int, int> Animator::FindState(int hash, int layer) const {
  const Controller* c = controller_.Get();
  if (c == nullptr) return {-1, -1};
  for (int l = 0; l < layerCount(); ++l) {
    if (layer >= 0 && l != layer) continue;
    const auto& states = c->layers()[l].states;
    for (std::size_t s = 0; s < states.size(); ++s)
      if (states[s].shortNameHash == hash || states[s].fullPathHash == hash) return {l, static_cast<int>(s)};
  }
  return {-1, -1};
}

void Animator::Start(int layer, int state, float normalizedTime, float fadeSeconds) {
  // Negative infinity passes because it is kKeepTime; positive infinity and NaN would leave a
  // playhead that can't be wrapped or compared.
  if (std::isnan(normalizedTime) || normalizedTime == std::numeric_limits<float>::infinity() || std::isnan(fadeSeconds))
    throw std::invalid_argument("Animator: a state's time and fade must be finite numbers");
  LayerPlay& lp = layers_[layer];
  // Asking again for the state already playing is a no-op, so calling Play every frame doesn't
  // restart it. An explicit time, a fade or a running cross-fade goes on to a new start.
  if (normalizedTime == kKeepTime && fadeSeconds <= 0 && lp.to.state == state && lp.from.state < 0) return;
  float start = normalizedTime == kKeepTime ? 0 : normalizedTime;
  // Normalized time becomes seconds here: 0.5 of a 4 second clip starts at 2.
  Playing next{state, static_cast<double>(start) * clipLength(&controller_->layers()[layer].states[state]), true};
  // A layer holds two playheads at most. Fading while a fade runs makes its target the new source
  // and drops the older source at once.
  if (fadeSeconds > 0 && lp.to.state >= 0) {
    lp.from = lp.to;
    lp.fadeDuration = fadeSeconds;
    lp.fadeElapsed = 0;
  } else {
    lp.from = {};
  }
  lp.to = next;
}

void Animator::PlayHash(int stateNameHash, int layer, float normalizedTime) {
  if (controller_.Get() == nullptr) return Debug::LogWarning("Animator is not playing an AnimatorController");
  auto [l, s] = FindState(stateNameHash, layer);
  if (s < 0) return Debug::LogWarning("Animator.GotoState: State could not be found");
  Start(l, s, normalizedTime, 0);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  PlayHash(StringToHash(stateName), layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float offset) {
  if (controller_.Get() == nullptr) return Debug::LogWarning("Animator is not playing an AnimatorController");
  auto [l, s] = FindState(StringToHash(stateName), layer);
  if (s < 0) return Debug::LogWarning("Animator.GotoState: State could not be found");
  // Replacing kKeepTime with 0 means that fading to the state already playing restarts it, unlike
  // Play. Negative seconds become 0, a plain cut.
  Start(l, s, offset == kKeepTime ? 0 : offset, std::max(seconds, 0.0f));
}

void Animator::CrossFade(const std::string& stateName, float duration, int layer, float offset) {
  if (controller_.Get() == nullptr) return Debug::LogWarning("Animator is not playing an AnimatorController");
  auto [l, s] = FindState(StringToHash(stateName), layer);
  if (s < 0) return Debug::LogWarning("Animator.GotoState: State could not be found");
  // Measured against the state in `to`, even during a fade: 0.25 of a 2 second clip fades for 0.5
  // seconds. A zero length clip gives a cut.
  Start(l, s, offset == kKeepTime ? 0 : offset, std::max(duration, 0.0f) * clipLength(StateOf(l, layers_[l].to)));
}

void Animator::Update(float deltaTime) {
  if (!std::isfinite(deltaTime)) throw std::invalid_argument("Animator.Update: the time step must be a finite number");
  // Doesn't look at the active and enabled flags or the update mode, unlike AdvanceAll, so a
  // caller can step a disabled animator by hand.
  if (controller_.Get() != nullptr && gameObject() != nullptr) Advance(deltaTime * speed_);
}

void Animator::AdvancePlaying(int layer, Playing& p, double delta, std::vector<Due>& due) const {
  const Controller::State* state = StateOf(layer, p);
  if (state == nullptr) return;
  double a = p.time, b = a + delta * state->speed;
  // Taken and cleared in one step, so only the first advance after a start includes events exactly
  // at the starting time, even when delta is 0.
  bool fresh = std::exchange(p.fresh, false);
  p.time = b;
  const AnimationClip* clip = state->clip.Get();
  // The playhead has already moved by now; running backwards sends no events.
  if (clip == nullptr || clip->events().empty() || b < a) return;
  double length = clip->length();
  // The window excludes its start and includes its end, so an event on the border of two frames is
  // sent once, by the earlier one.
  auto passed = [&](double at, double from, double to) { return (at > from || (fresh && at == from)) && at <= to; };
  if (state->loop && length > 0) {
    // Tries each event in every loop touched. With length 2, an event at 0.5 and a step from 1.5
    // to 4.6, loops 0 to 2 give 0.5, 2.5 and 4.5; the last two fall in the window and are sent.
    double first = std::floor(a / length), last = std::floor(b / length);
    first = std::max(first, last - kMaxLoopsPerAdvance);
    for (double k = first; k <= last; ++k)
      for (const auto& e : clip->events())
        if (passed(k * length + e->time, a, b)) due.push_back({e, clip->name()});
  } else {
    // Clamping stops the window at the clip's end. An event at 2 in a 2 second clip is sent by a
    // step from 1.9 to 2.3; the next window runs from 2 to 2 and excludes it.
    double from = std::min(a, length), to = std::min(b, length);
    for (const auto& e : clip->events())
      if (passed(e->time, from, to)) due.push_back({e, clip->name()});
  }
}

bool Animator::ConditionsHold(const Controller::Transition& t) const {
  using Mode = Controller::ConditionMode;
  // All conditions must hold, so an empty list always passes. Every parameter is stored as a
  // float, with booleans and triggers as 0 or 1.
  for (const auto& c : t.conditions) {
    float v = parameters_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case Mode::If: holds = v != 0; break;
      case Mode::IfNot: holds = v == 0; break;
      case Mode::Greater: holds = v > c.threshold; break;
      case Mode::Less: holds = v < c.threshold; break;
      case Mode::Equals: holds = v == c.threshold; break;
      case Mode::NotEqual: holds = v != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::FollowTransitions(int layer) {
  LayerPlay& lp = layers_[layer];
  // A running fade blocks transitions until it ends, so a trigger set meanwhile stays set and can
  // be used afterwards.
  if (lp.from.state >= 0 || lp.to.state < 0) return;
  const Controller& c = *controller_.Get();
  for (const auto& t : c.layers()[layer].transitions) {
    // A source of -1 stands for any state. Such a transition is skipped when its target is already
    // playing, or it would restart that state on each advance.
    if (t.from != lp.to.state && t.from != -1) continue;
    if (t.from == -1 && t.to == lp.to.state) continue;
    // Normalized time isn't wrapped, so an exit time of 0.9 on a 2 second clip is met from 1.8
    // seconds on and stays met in later loops.
    if (t.hasExitTime && InfoOf(layer, lp.to).normalizedTime < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are used up only by the transition that is taken. Parameters are shared by the
    // layers, so a later layer sees the trigger as 0 in the same advance.
    for (const auto& cond : t.conditions)
      if (c.parameters()[cond.parameter].type == Controller::ParameterType::Trigger) parameters_[cond.parameter] = 0;
    Start(layer, t.to, 0, t.duration * clipLength(StateOf(layer, lp.to)));
    return;
  }
}

void Animator::Advance(float deltaTime) {
  // Events are gathered first and sent last, so handlers see the finished pose and can't change
  // layers_ while it is being walked.
  std::vector<Due> due;
  for (int l = 0; l < layerCount(); ++l) {
    LayerPlay& lp = layers_[l];
    AdvancePlaying(l, lp.to, deltaTime, due);
    if (lp.from.state >= 0) {
      AdvancePlaying(l, lp.from, deltaTime, due);
      // The absolute value lets a fade finish when speed is negative. The step includes speed, so
      // fades run faster or slower with it.
      lp.fadeElapsed += std::abs(deltaTime);
      if (lp.fadeElapsed >= lp.fadeDuration) lp.from = {};
    }
    FollowTransitions(l);
  }
  ApplyPose();
  // A handler may destroy this animator, so the handle is tested before each member access; the
  // list itself is local and holds its own event references.
  Reflect::Handle<Animator> self(this);
  for (const Due& d : due) {
    GameObject* g = self ? gameObject() : nullptr;
    if (g == nullptr) return;
    if (!g->SendMessage(d.event->functionName, d.event->parameter(), SendMessageOptions::DontRequireReceiver))
      Debug::LogError("AnimationEvent '" + d.event->functionName + "' on animation '" + d.clip +
                      "' on object '" + g->name() + "' has no receiver! Are you missing a component?");
  }
}

void Animator::ApplyPose() {
  // Layers are applied in order, each blending over what earlier ones wrote. In a fade the old
  // clip goes on at the layer's weight and the new one on top: at layer weight 1 and a quarter of
  // the fade, 0 and 8 give 2.
  for (int l = 0; l < layerCount(); ++l) {
    const LayerPlay& lp = layers_[l];
    float weight = controller_->layers()[l].weight;
    float fade = lp.from.state >= 0 && lp.fadeDuration > 0 ? std::clamp(lp.fadeElapsed / lp.fadeDuration, 0.0f, 1.0f) : 1;
    if (const auto* s = StateOf(l, lp.from); s != nullptr && s->clip.Get() != nullptr)
      ApplyClip(*s->clip.Get(), lp.from.time, s->loop, weight);
    if (const auto* s = StateOf(l, lp.to); s != nullptr && s->clip.Get() != nullptr)
      ApplyClip(*s->clip.Get(), lp.to.time, s->loop, weight * fade);
  }
}

const std::vector<Animator::Binding>& Animator::BindingsOf(const AnimationClip& clip) {
  // By the clip's handle identity: a clip made later at the same address is another clip.
  std::uint64_t id = Reflect::Handle<const AnimationClip>(&clip).Id();
  // Rebind resets the pointer but not the id, hence the null test. The pointer survives later
  // insertions, since unordered_map doesn't move its elements when it grows.
  if (id == lastClipId_ && lastBindings_ != nullptr) return *lastBindings_;
  lastClipId_ = id;
  auto found = bindings_.find(id);
  if (found != bindings_.end()) return *(lastBindings_ = &found->second);
  std::vector<Binding> out;
  for (const auto& curve : clip.curves()) {
    Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
    Binding b{t, nullptr};
    // Relies on the order of Target, with the material kinds last.
    if (t != nullptr && curve.target >= Target::MaterialFloat) b.renderer = t->gameObject()->GetComponent<Renderer>();
    // Added even when the path isn't found, so that bindings and curves share an index. The miss
    // is cached too, and the path is searched again only after Rebind.
    out.push_back(b);
  }
  return *(lastBindings_ = &bindings_.emplace(id, std::move(out)).first->second);
}

void Animator::ApplyClip(const AnimationClip& clip, double time, bool loop, float weight) {
  if (weight <= 0) return;
  double length = clip.length();
  // With length 2, a looping time of 5 wraps to 1. fmod keeps the sign, so -0.5 stays negative and
  // the next line brings it to 1.5.
  double t = loop && length > 0 ? std::fmod(time, length) : std::clamp(time, 0.0, length);
  if (t < 0) t += length;
  const auto& curves = clip.curves();
  const auto& bindings = BindingsOf(clip);
  for (std::size_t i = 0; i < curves.size();) {
    // Only neighbouring curves are grouped. The vector is read once, the animated components are
    // blended and it is written once; the other components keep their current values.
    std::size_t end = i + 1;
    while (end < curves.size() && sameGroup(curves[end], curves[i])) ++end;
    const auto& head = curves[i];
    Transform* target = bindings[i].transform.Get();
    // Also relies on the order of Target, with the transform kinds first. A lost transform falls
    // to the next branch, where it has no renderer and nothing is written.
    if (head.target <= Target::LocalScale && target != nullptr) {
      Vector3 v = head.target == Target::LocalPosition   ? target->localPosition()
                  : head.target == Target::LocalScale    ? target->localScale()
                                                         : target->localEulerAngles();
      for (std::size_t k = i; k < end; ++k)
        v[curves[k].component] = blend(v[curves[k].component], curves[k].curve.Evaluate(static_cast<float>(t)), weight);
      if (head.target == Target::LocalPosition) target->SetLocalPosition(v);
      else if (head.target == Target::LocalScale) target->SetLocalScale(v);
      else target->SetLocalEulerAngles(v);
    } else if (Renderer* r = bindings[i].renderer.Get(); r != nullptr && r->sharedMaterial() != nullptr) {
      Material* m = r->material();
      if (head.target == Target::MaterialFloat) {
        m->SetFloat(head.propertyId, blend(m->GetFloat(head.propertyId), head.curve.Evaluate(static_cast<float>(t)), weight));
      } else {
        // Colours are blended as a vector in r, g, b, a order, matching the component indices from
        // the reader, and converted back below.
        Vector4 v = head.target == Target::MaterialColor ? Vector4(m->GetColor(head.propertyId).r, m->GetColor(head.propertyId).g,
                                                                   m->GetColor(head.propertyId).b, m->GetColor(head.propertyId).a)
                                                         : m->GetVector(head.propertyId);
        for (std::size_t k = i; k < end; ++k)
          v[curves[k].component] = blend(v[curves[k].component], curves[k].curve.Evaluate(static_cast<float>(t)), weight);
        if (head.target == Target::MaterialColor) m->SetColor(head.propertyId, Color(v.x, v.y, v.z, v.w));
        else m->SetVector(head.propertyId, v);
      }
    }
    i = end;
  }
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& p) const {
  const Controller::State* s = StateOf(layer, p);
  if (s == nullptr) return {};
  float length = clipLength(s);
  // Normalized time counts loops: 5 seconds into a 2 second clip is 2.5. A zero length reports 0
  // instead of dividing.
  return {s->shortNameHash, s->fullPathHash, length > 0 ? static_cast<float>(p.time / length) : 0, length, s->speed,
          s->loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (controller_.Get() == nullptr) return {};
  if (layer < 0 || layer >= layerCount()) throw std::out_of_range("Animator: no layer " + std::to_string(layer));
  const LayerPlay& lp = layers_[layer];
  return InfoOf(layer, lp.from.state >= 0 ? lp.from : lp.to);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (controller_.Get() == nullptr) return {};
  if (layer < 0 || layer >= layerCount()) throw std::out_of_range("Animator: no layer " + std::to_string(layer));
  const LayerPlay& lp = layers_[layer];
  return lp.from.state >= 0 ? InfoOf(layer, lp.to) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].from.state >= 0;
}

// Reports only the outgoing clip during a fade, with what is left of its weight: 0.1 seconds into
// a 0.4 second fade gives 0.75.
std::vector<Reflect::Ref<AnimatorClipInfo>> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<Reflect::Ref<AnimatorClipInfo>> out;
  if (controller_.Get() == nullptr || layer < 0 || layer >= layerCount()) return out;
  const LayerPlay& lp = layers_[layer];
  bool fading = lp.from.state >= 0;
  const Controller::State* s = StateOf(layer, fading ? lp.from : lp.to);
  if (s == nullptr || s->clip.Get() == nullptr) return out;
  float weight = fading && lp.fadeDuration > 0 ? 1 - std::clamp(lp.fadeElapsed / lp.fadeDuration, 0.0f, 1.0f) : 1;
  out.push_back(Reflect::MakeRef<AnimatorClipInfo>(s->clip.Get(), weight));
  return out;
}

bool Animator::HasState(int layer, int stateNameHash) const { return FindState(stateNameHash, layer).second >= 0; }

// The index is valid for parameters_ too, which was filled in the controller's order.
int Animator::ParameterIndex(const std::string& name, bool warn) const {
  int i = controller_.Get() != nullptr ? controller_->FindParameter(name) : -1;
  if (i < 0 && warn) Debug::LogWarning("Parameter '" + name + "' does not exist.");
  return i;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (int i = ParameterIndex(name, true); i >= 0) parameters_[i] = value;
}
float Animator::GetFloat(const std::string& name) const {
  int i = ParameterIndex(name, true);
  return i >= 0 ? parameters_[i] : 0;
}
// Integers are stored as floats, which hold whole numbers exactly up to 16777216 in size.
void Animator::SetInteger(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
void Animator::SetBool(const std::string& name, bool value) { SetFloat(name, value ? 1 : 0); }
bool Animator::GetBool(const std::string& name) const { return GetFloat(name) != 0; }
void Animator::SetTrigger(const std::string& name) { SetFloat(name, 1); }
void Animator::ResetTrigger(const std::string& name) { SetFloat(name, 0); }

void Animator::Bind(Reflect::ClassBuilder<Animator>& b) {
  // The defaults repeat those in the header, because default arguments aren't part of a member
  // function pointer; change both together.
  b.Property("runtimeAnimatorController", &Animator::runtimeAnimatorController, &Animator::SetRuntimeAnimatorController)
      .Property("controller", &Animator::controllerName, &Animator::SetControllerName)
      .Property("speed", &Animator::speed, &Animator::SetSpeed)
      .Property("updateMode", &Animator::updateMode, &Animator::SetUpdateMode)
      .Property("layerCount", &Animator::layerCount)
      .Method("GetLayerName", &Animator::GetLayerName, {"layerIndex"})
      .Method("Play", &Animator::Play, {"stateName", {"layer", -1}, {"normalizedTime", kKeepTime}})
      .Method("Play", &Animator::PlayHash, {"stateNameHash", {"layer", -1}, {"normalizedTime", kKeepTime}})
      .Method("CrossFade", &Animator::CrossFade,
              {"stateName", "normalizedTransitionDuration", {"layer", -1}, {"normalizedTimeOffset", kKeepTime}})
      .Method("CrossFadeInFixedTime", &Animator::CrossFadeInFixedTime,
              {"stateName", "fixedTransitionDuration", {"layer", -1}, {"fixedTimeOffset", kKeepTime}})
      .Method("Update", &Animator::Update, {"deltaTime"})
      .Method("Rebind", &Animator::Rebind)
      .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo, {"layerIndex"})
      .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo, {"layerIndex"})
      .Method("IsInTransition", &Animator::IsInTransition, {"layerIndex"})
      .Method("GetCurrentAnimatorClipInfo", &Animator::GetCurrentAnimatorClipInfo, {"layerIndex"})
      .Method("HasState", &Animator::HasState, {"layerIndex", "stateID"})
      .Method("SetFloat", &Animator::SetFloat, {"name", "value"})
      .Method("GetFloat", &Animator::GetFloat, {"name"})
      .Method("SetInteger", &Animator::SetInteger, {"name", "value"})
      .Method("GetInteger", &Animator::GetInteger, {"name"})
      .Method("SetBool", &Animator::SetBool, {"name", "value"})
      .Method("GetBool", &Animator::GetBool, {"name"})
      .Method("SetTrigger", &Animator::SetTrigger, {"name"})
      .Method("ResetTrigger", &Animator::ResetTrigger, {"name"})
      .StaticMethod("StringToHash", &Animator::StringToHash, {"name"});
}

}  // namespace Engine
