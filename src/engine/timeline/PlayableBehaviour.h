#pragma once
// What a timeline clip does while its director plays: made by the clip's
// asset when the director builds its graph, told when it is created, each
// time the director's time enters the clip (play), every evaluation while the
// time is inside it (with the time since the clip's start and the object
// bound to its track), when the time leaves it or the director pauses or
// stops (pause), and when the graph goes (destroy).
namespace Engine {

class Object;
class PlayableDirector;

class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;

  virtual void OnPlayableCreate(PlayableDirector& director) { (void)director; }
  virtual void OnPlayableDestroy() {}
  virtual void OnBehaviourPlay() {}
  virtual void OnBehaviourPause() {}
  virtual void ProcessFrame(double localTime, Object* playerData) {
    (void)localTime;
    (void)playerData;
  }
};

}  // namespace Engine
