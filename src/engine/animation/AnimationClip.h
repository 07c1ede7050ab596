#pragma once
// An animation: curves that move the transforms of an object and of objects
// below it (by path from it, "" for itself) and material values of their
// renderers, and the events it sends. Clips are assets shared by every
// animator that plays them; replacing a clip's events changes them for all.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Object.h"
#include "reflect/Ref.h"

namespace Engine {

class Transform;

class AnimationClip : public Object {
  REFLECT_CLASS(AnimationClip, Object)
 public:
  // What a curve moves.
  enum class Target { LocalPosition, LocalEulerAngles, LocalScale, MaterialFloat, MaterialColor, MaterialVector };

  struct Curve {
    std::string path;
    Target target = Target::LocalPosition;
    int component = 0;         // x y z (w), or r g b a
    std::string propertyName;  // of a material curve
    int propertyId = 0;
    AnimationCurve curve;
  };

  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }
  float frameRate() const { return frameRate_; }
  void SetFrameRate(float fps) { frameRate_ = fps; }

  const std::vector<Curve>& curves() const { return curves_; }
  void AddCurve(Curve curve) { curves_.push_back(std::move(curve)); }

  // Kept in time order.
  const std::vector<Reflect::Ref<AnimationEvent>>& events() const { return events_; }
  void SetEvents(std::vector<Reflect::Ref<AnimationEvent>> events);
  void AddEvent(Reflect::Ref<AnimationEvent> event);

  // Reads a clip asset (".anim"); throws AssetFormatError naming the file and field.
  static std::unique_ptr<AnimationClip> Parse(std::string_view text, const std::string& file);

  static void Bind(Reflect::ClassBuilder<AnimationClip>& b);

 private:
  float length_ = 0;
  bool loop_ = false;
  float frameRate_ = 30;
  std::vector<Curve> curves_;
  std::vector<Reflect::Ref<AnimationEvent>> events_;
};

}  // namespace Engine
