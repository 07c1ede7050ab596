#pragma once
// A behavior to run as a sub-tree: the asset (any object; an external
// behavior asset when it is one), its behavior name and its behavior group.
#include <any>
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Behavior {
class ExternalBehavior;
}

namespace Game::Runtime {

class BehaviorData : public Reflect::RefCounted {
  REFLECT_CLASS(BehaviorData, Reflect::RefCounted)
 public:
  BehaviorData() = default;
  BehaviorData(std::any behavior, std::string behaviorName, int group = 0)
      : Behavior(std::move(behavior)), BehaviorName(std::move(behaviorName)), Group(group) {}

  // The asset `Behavior` holds, if it holds one that still exists.
  Behavior::ExternalBehavior* ExternalBehavior() const;

  std::any Behavior;
  std::string BehaviorName;
  int Group = 0;

  static void Bind(Reflect::ClassBuilder<BehaviorData>& b);
};

}  // namespace Game::Runtime
