#pragma once
// Plays a timeline on its object. Play builds the graph (each clip's asset
// makes its behaviour, which is told it was created) and starts the time;
// each frame's Update phase, after the behaviours' updates and before the
// animators, a playing director of an active object advances by the frame's
// time (scaled or unscaled, or not at all in Manual mode) and evaluates:
// clips the time left are paused first, then clips the time entered are
// played, and every clip the time is inside processes the frame, in track
// and clip order. At the end of the timeline it stops (None), holds (Hold) or
// starts again (Loop). Pause pauses the clips that were playing (as does
// deactivating the director's object); Stop also destroys the graph and puts
// the time back to 0.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/timeline/DirectorUpdateMode.h"
#include "engine/timeline/DirectorWrapMode.h"
#include "engine/timeline/PlayState.h"
#include "engine/timeline/TimelineAsset.h"
#include "reflect/Handle.h"

namespace Engine {

class PlayableDirector : public Behaviour {
  REFLECT_CLASS(PlayableDirector, Behaviour)
 public:
  PlayableDirector();
  ~PlayableDirector() override;

  TimelineAsset* playableAsset() const { return asset_.Get(); }
  // Stops what plays first.
  void SetPlayableAsset(TimelineAsset* asset);
  // The timeline asset's name, as templates give it.
  const std::string& timelineName() const { return timelineName_; }
  void SetTimelineName(const std::string& name);

  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

  double time() const { return time_; }
  // Takes effect at the next evaluation.
  void SetTime(double seconds) { time_ = seconds; }
  double duration() const;
  PlayState state() const { return playing_ ? PlayState::Playing : PlayState::Paused; }

  void Play();
  void Pause();
  void Resume();
  void Stop();
  // Evaluates at the current time now, building the graph if needed.
  void Evaluate();

  void SetGenericBinding(Object* key, Object* value);
  Object* GetGenericBinding(Object* key) const;

  static void Bind(Reflect::ClassBuilder<PlayableDirector>& b);

 protected:
  void Attached() override;
  void HierarchyActivationChanged() override;
  void Destroying() override;

 private:
  struct ClipPlay {
    const TimelineClip* clip;
    const TrackAsset* track;
    std::unique_ptr<PlayableBehaviour> behaviour;
    bool active = false;
  };

  void BuildGraph();
  void DestroyGraph();
  void StopGraph();
  void PauseClips();
  void EvaluateClips();
  void Advance(double delta);
  static void AdvanceAll();

  Reflect::Handle<TimelineAsset> asset_;
  std::string timelineName_;
  std::vector<ClipPlay> graph_;
  // A graph destroyed by one of its own behaviours, kept until that call returns.
  std::vector<ClipPlay> retired_;
  int evaluating_ = 0;
  bool built_ = false;
  std::vector<std::pair<Reflect::Handle<Object>, Reflect::Handle<Object>>> bindings_;
  double time_ = 0;
  bool playing_ = false;
  bool awakePending_ = false;
};

}  // namespace Engine
