#pragma once
#include "engine/core/BehaviourList.h"

namespace Engine {

// Holds back Awake for its lifetime.
class AwakeBatch {
 public:
  AwakeBatch() { BehaviourList::BeginAwakeBatch(); }
  ~AwakeBatch() { BehaviourList::EndAwakeBatch(); }
  AwakeBatch(const AwakeBatch&) = delete;
  AwakeBatch& operator=(const AwakeBatch&) = delete;
};

}  // namespace Engine
