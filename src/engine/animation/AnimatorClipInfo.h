#pragma once
// A clip a layer plays now and its share of the layer's pose.
#include "engine/animation/AnimationClip.h"
#include "reflect/Handle.h"
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class AnimatorClipInfo : public Reflect::RefCounted {
  REFLECT_CLASS(AnimatorClipInfo, Reflect::RefCounted)
 public:
  AnimatorClipInfo() = default;
  AnimatorClipInfo(AnimationClip* clip, float weight) : clip_(clip), weight_(weight) {}

  AnimationClip* clip() const { return clip_.Get(); }
  float weight() const { return weight_; }

  static void Bind(Reflect::ClassBuilder<AnimatorClipInfo>& b) {
    b.Property("clip", &AnimatorClipInfo::clip).Property("weight", &AnimatorClipInfo::weight);
  }

 private:
  Reflect::Handle<AnimationClip> clip_;
  float weight_ = 0;
};

}  // namespace Engine
