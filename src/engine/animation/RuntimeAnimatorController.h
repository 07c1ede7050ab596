#pragma once
// What an animator plays: parameters, and layers of states (each a clip with
// a speed and a loop flag) joined by transitions that fire on parameter
// conditions or at an exit time. The clips are shared by every animator that
// uses the controller.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "reflect/Handle.h"

namespace Engine {

class RuntimeAnimatorController : public Object {
  REFLECT_CLASS(RuntimeAnimatorController, Object)
 public:
  enum class ParameterType { Float, Int, Bool, Trigger };
  enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // bools and triggers as 0 or 1
  };
  struct Condition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = 0;
    float duration = 0;  // in units of the source state's length
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    std::vector<Condition> conditions;
  };
  struct State {
    std::string name;
    int shortNameHash = 0;
    int fullPathHash = 0;
    Reflect::Handle<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
  };
  struct Layer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;
  };

  RuntimeAnimatorController();
  ~RuntimeAnimatorController() override;

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<Layer>& layers() const { return layers_; }
  // -1 when there is none.
  int FindParameter(std::string_view name) const;
  // Every clip of the controller, each once, in the order they were listed.
  std::vector<AnimationClip*> animationClips() const;

  // Reads a controller asset (".controller"); throws AssetFormatError naming
  // the file and field. Clips are written inside it or named as assets.
  static std::unique_ptr<RuntimeAnimatorController> Parse(std::string_view text, const std::string& file);
  // The controller `name` names: a file of that relative path when one exists
  // (read once, kept for the run), else the built-in resource. Null, with the
  // error logged, when neither is there or it does not read.
  static RuntimeAnimatorController* Find(const std::string& name);

  static void Bind(Reflect::ClassBuilder<RuntimeAnimatorController>& b);

 private:
  friend class AnimatorControllerReader;

  std::vector<Parameter> parameters_;
  std::vector<Layer> layers_;
  std::vector<std::unique_ptr<AnimationClip>> ownClips_;
  std::vector<Reflect::Handle<AnimationClip>> clips_;
};

}  // namespace Engine
