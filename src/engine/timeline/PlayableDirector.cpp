/*
 * Moves the time of timeline directors and tells clip behaviours when it enters, stays in or
 * leaves their clips. One shared frame step calls AdvanceAll, which passes the frame's delta to
 * Advance, which ends in Evaluate. The graph holds an entry with an `active` flag for each clip;
 * it is built when first needed and dropped on a stop or a change of asset. Callbacks may stop or
 * destroy the director while it runs, hence the loops by index, the `self` handles and the
 * `retired_` list.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/frame/FrameStepOrder.h"
#include "engine/frame/PlayerLoop.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "engine/log/Guard.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

std::vector<PlayableDirector*>& directors() {
  // Never deleted, so a director destroyed during program exit can still take itself off the list.
  static auto* list = new std::vector<PlayableDirector*>();
  return *list;
}

}  // namespace

PlayableDirector::PlayableDirector() {
  // A function-local static: the first director adds the step, and later ones share it.
  static FrameStep step = PlayerLoop::AddStep(FramePhase::Update, FrameStepOrder::Timelines, "Timelines", [] { AdvanceAll(); });
  directors().push_back(this);
}

PlayableDirector::~PlayableDirector() { std::erase(directors(), this); }

void PlayableDirector::Attached() { awakePending_ = true; }

void PlayableDirector::HierarchyActivationChanged() {
  if (gameObject()->activeInHierarchy()) return;
  // Pausing keeps the graph and the time, so Resume can go on from there.
  if (playing_) Pause();
}

void PlayableDirector::Destroying() {
  playing_ = false;
  DestroyGraph();
}

void PlayableDirector::AdvanceAll() {
  // Works on a copy of handles because callbacks may create or destroy directors, which changes
  // the list. The handle of a destroyed one reads null.
  std::vector<Reflect::Handle<PlayableDirector>> all(directors().begin(), directors().end());
  for (const auto& handle : all) {
    PlayableDirector* d = handle.Get();
    if (d == nullptr || d->gameObject() == nullptr || !d->isActiveAndEnabled()) continue;
    // The mark is used up at the first update that finds the director active, whether or not it
    // starts playing. Play already evaluates at the current time, so this frame adds no delta.
    if (std::exchange(d->awakePending_, false) && d->playOnAwake && !d->playing_ && d->asset_.Get() != nullptr) {
      d->Play();
      continue;
    }
    if (!d->playing_ || d->timeUpdateMode == DirectorUpdateMode::Manual) continue;
    d->Advance(d->timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
  if (asset == asset_.Get()) return;
  // The graph points at clips and tracks of the old asset, so it goes before the asset is
  // replaced.
  StopGraph();
  asset_ = asset;
}

void PlayableDirector::SetTimelineName(const std::string& name) {
  timelineName_ = name;
  auto* asset = name.empty() ? nullptr : Resources::Load<TimelineAsset>(name);
  if (!name.empty() && asset == nullptr) Debug::LogError("PlayableDirector: no timeline asset '" + name + "'");
  // A name that fails to load also clears the current asset.
  SetPlayableAsset(asset);
}

double PlayableDirector::duration() const { return asset_.Get() != nullptr ? asset_->duration() : 0; }

void PlayableDirector::BuildGraph() {
  if (built_ || asset_.Get() == nullptr) return;
  // Set before any callback, so that a nested call does not build the graph twice.
  built_ = true;
  Reflect::Handle<PlayableDirector> self(this);
  for (const auto& track : asset_->tracks())
    for (const auto& clip : track->clips()) {
      ClipPlay play{clip.get(), track.get(), nullptr};
      if (clip->asset() != nullptr) Guard([&] { play.behaviour = clip->asset()->CreatePlayable(*this, gameObject()); });
      // CreatePlayable may have destroyed the director, and then graph_ must not be touched.
      if (!self) return;
      graph_.push_back(std::move(play));
    }
  // A second pass, so that the entries for all clips exist before the first behaviour is told of
  // its creation.
  for (std::size_t i = 0; i < graph_.size() && self; ++i)
    if (graph_[i].behaviour) Guard([&] { graph_[i].behaviour->OnPlayableCreate(*this); });
}

void PlayableDirector::PauseClips() {
  // The flag is cleared before the callback, so a nested Pause does not report the same clip
  // again.
  for (std::size_t i = 0; i < graph_.size(); ++i)
    if (std::exchange(graph_[i].active, false) && graph_[i].behaviour) Guard([&] { graph_[i].behaviour->OnBehaviourPause(); });
}

void PlayableDirector::DestroyGraph() {
  if (!built_) return;
  PauseClips();
  // The entries are moved out and `built_` is cleared before the callbacks, so one that calls back
  // into the director finds no graph.
  std::vector<ClipPlay> graph = std::move(graph_);
  graph_.clear();
  built_ = false;
  for (ClipPlay& play : graph)
    if (play.behaviour) Guard([&] { play.behaviour->OnPlayableDestroy(); });
  // During an evaluation, one of these behaviours may be the one whose method is still running, so
  // they are kept until the evaluation ends.
  if (evaluating_ > 0) std::move(graph.begin(), graph.end(), std::back_inserter(retired_));
}

void PlayableDirector::Play() {
  if (asset_.Get() == nullptr) return Debug::LogWarning("PlayableDirector.Play: no playable asset");
  awakePending_ = false;
  BuildGraph();
  playing_ = true;
  // Clips at the current time start at once instead of on the next frame.
  Evaluate();
}

void PlayableDirector::Pause() {
  awakePending_ = false;
  playing_ = false;
  PauseClips();
}

void PlayableDirector::Resume() {
  // Without a graph, as after Stop, this does nothing; Play is needed.
  if (built_) playing_ = true;
}

void PlayableDirector::Stop() {
  awakePending_ = false;
  StopGraph();
}

// Leaves `awakePending_` alone, unlike Stop, so an asset set before the first update can still
// play on awake.
void PlayableDirector::StopGraph() {
  playing_ = false;
  DestroyGraph();
  time_ = 0;
}

void PlayableDirector::Advance(double delta) {
  double length = duration();
  time_ += delta;
  if (time_ >= length) {
    if (extrapolationMode == DirectorWrapMode::None) {
      // Evaluates once at exactly the duration, so that clips ending there are told to pause
      // before the stop rewinds the time to 0.
      time_ = length;
      Evaluate();
      return Stop();
    }
    // With a length of 5, time 4.9 and delta 0.3, Loop goes on at about 0.2 and Hold stays at 5.
    // The length test avoids fmod by zero, which gives NaN.
    time_ = extrapolationMode == DirectorWrapMode::Loop && length > 0 ? std::fmod(time_, length) : length;
  }
  Evaluate();
}

void PlayableDirector::Evaluate() {
  // Lets scripts evaluate without calling Play first.
  BuildGraph();
  Reflect::Handle<PlayableDirector> self(this);
  // Counts nested evaluations; only the outermost frees the retired behaviours. If the director
  // was destroyed meanwhile, its members are left untouched.
  ++evaluating_;
  EvaluateClips();
  if (self && --evaluating_ == 0) retired_.clear();
}

void PlayableDirector::EvaluateClips() {
  Reflect::Handle<PlayableDirector> self(this);
  // The end is exclusive: with clips from 0 to 2 and 2 to 4, time 2 is inside the second alone.
  auto inside = [this](const ClipPlay& p) { return time_ >= p.clip->start && time_ < p.clip->end(); };
  // Clips being left are handled first, so one clip's pause comes before the play of the clip that
  // follows it.
  for (std::size_t i = 0; i < graph_.size() && self; ++i) {
    ClipPlay& p = graph_[i];
    if (p.active && !inside(p)) {
      p.active = false;
      if (p.behaviour) Guard([&] { p.behaviour->OnBehaviourPause(); });
    }
  }
  for (std::size_t i = 0; i < graph_.size() && self; ++i) {
    if (!inside(graph_[i])) continue;
    if (!graph_[i].active) {
      graph_[i].active = true;
      if (graph_[i].behaviour) Guard([&] { graph_[i].behaviour->OnBehaviourPlay(); });
      // The play callback may have destroyed the director or emptied the graph, so the entry is
      // looked up again only after this test.
      if (!self || i >= graph_.size()) return;
    }
    ClipPlay& p = graph_[i];
    // The behaviour gets time relative to its clip: at 2.5 in a clip starting at 2 it is 0.5. The
    // track is the key to the bound object.
    if (p.behaviour) Guard([&] { p.behaviour->ProcessFrame(time_ - p.clip->start, GetGenericBinding(const_cast<TrackAsset*>(p.track))); });
  }
}

void PlayableDirector::SetGenericBinding(Object* key, Object* value) {
  if (key == nullptr) return;
  for (auto& [k, v] : bindings_)
    if (k.Get() == key) {
      // Rebinding replaces the value, so a key keeps a single entry.
      v = value;
      return;
    }
  bindings_.emplace_back(key, value);
}

Object* PlayableDirector::GetGenericBinding(Object* key) const {
  // The null test matters because a key whose object is gone also reads null and would match.
  for (const auto& [k, v] : bindings_)
    if (key != nullptr && k.Get() == key) return v.Get();
  return nullptr;
}

void PlayableDirector::Bind(Reflect::ClassBuilder<PlayableDirector>& b) {
  // These two go through setters because a new asset must first drop the old graph.
  b.Property("playableAsset", &PlayableDirector::playableAsset, &PlayableDirector::SetPlayableAsset)
      .Property("timeline", &PlayableDirector::timelineName, &PlayableDirector::SetTimelineName)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("timeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Property("time", &PlayableDirector::time, &PlayableDirector::SetTime)
      .Property("duration", &PlayableDirector::duration)
      .Property("state", &PlayableDirector::state)
      .Method("Play", &PlayableDirector::Play)
      .Method("Pause", &PlayableDirector::Pause)
      .Method("Resume", &PlayableDirector::Resume)
      .Method("Stop", &PlayableDirector::Stop)
      .Method("Evaluate", &PlayableDirector::Evaluate)
      .Method("SetGenericBinding", &PlayableDirector::SetGenericBinding, {"key", "value"})
      .Method("GetGenericBinding", &PlayableDirector::GetGenericBinding, {"key"});
}

}  // namespace Engine
