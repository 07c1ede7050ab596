#pragma once
// Plays a controller's states on its object: each frame's Update phase, after
// the behaviours' updates, every active and enabled animator advances by the
// frame's time (scaled, or unscaled in UnscaledTime mode) times `speed`,
// follows the transitions whose conditions hold, applies its clips' curves
// to the transforms and renderer materials below its object, and then sends
// its clips' events to its object (GameObject::SendMessage), so late updates
// see the new pose. An event is sent each time the playhead passes its time:
// once per loop when a clip wraps, and every one passed when a frame spans
// several. An event that no behaviour answers is logged as an error.
//
// While a cross-fade runs, the current state is the one faded from and the
// next state the one faded to.
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorUpdateMode.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Behaviour.h"
#include "reflect/Handle.h"
#include "reflect/Ref.h"

namespace Engine {

class Renderer;
class Transform;

class Animator : public Behaviour {
  REFLECT_CLASS(Animator, Behaviour)
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
  // Starts every layer in its default state.
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
  // The controller's file or asset name, as templates give it
  // (RuntimeAnimatorController::Find).
  const std::string& controllerName() const { return controllerName_; }
  void SetControllerName(const std::string& name);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  int layerCount() const;
  std::string GetLayerName(int layer) const;

  // Jumps to a state (layer -1: the first layer that has it) at a normalized
  // time; kKeepTime starts it from 0 unless it is the state playing already.
  // An unknown state is logged as a warning.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  void PlayHash(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
  // Fades into a state over a part of the current state's length (CrossFade)
  // or over seconds (CrossFadeInFixedTime).
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1,
                            float normalizedTimeOffset = kKeepTime);
  // Advances by `deltaTime` seconds now, as a frame does (0: applies the pose).
  // A step, time or fade that is not a finite number throws std::invalid_argument.
  void Update(float deltaTime);
  // Binds the curves to the objects below again (after the hierarchy changed).
  void Rebind() {
    bindings_.clear();
    lastBindings_ = nullptr;
  }

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  std::vector<Reflect::Ref<AnimatorClipInfo>> GetCurrentAnimatorClipInfo(int layer) const;
  bool HasState(int layer, int stateNameHash) const;

  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // The CRC-32 of the text's bytes, as a signed 32-bit number.
  static int StringToHash(const std::string& name);

  static void Bind(Reflect::ClassBuilder<Animator>& b);

 private:
  struct Playing {
    int state = -1;
    double time = 0;     // seconds into the clip, unwrapped
    bool fresh = false;  // events at `time` itself are still due
  };
  struct LayerPlay {
    Playing to;
    Playing from;  // state < 0 unless fading
    float fadeDuration = 0, fadeElapsed = 0;
  };
  struct Due {
    Reflect::Ref<AnimationEvent> event;
    std::string clip;
  };
  struct Binding {
    Reflect::Handle<Transform> transform;
    Reflect::Handle<Renderer> renderer;
  };

  const RuntimeAnimatorController::State* StateOf(int layer, const Playing& p) const;
  AnimatorStateInfo InfoOf(int layer, const Playing& p) const;
  int ParameterIndex(const std::string& name, bool warn) const;
  // (layer, state) of a state by hash; layer -1 searches all.
  std::pair<int, int> FindState(int stateNameHash, int layer) const;
  void Start(int layer, int state, float normalizedTime, float fadeSeconds);
  void Advance(float deltaTime);
  void AdvancePlaying(int layer, Playing& p, double delta, std::vector<Due>& due) const;
  void FollowTransitions(int layer);
  bool ConditionsHold(const RuntimeAnimatorController::Transition& t) const;
  void ApplyPose();
  void ApplyClip(const AnimationClip& clip, double time, bool loop, float weight);
  const std::vector<Binding>& BindingsOf(const AnimationClip& clip);
  static void AdvanceAll();

  Reflect::Handle<RuntimeAnimatorController> controller_;
  std::string controllerName_;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  std::vector<LayerPlay> layers_;
  std::vector<float> parameters_;
  std::unordered_map<std::uint64_t, std::vector<Binding>> bindings_;
  // The last clip looked up, as most animators play one clip at a time.
  std::uint64_t lastClipId_ = 0;
  const std::vector<Binding>* lastBindings_ = nullptr;
};

}  // namespace Engine
