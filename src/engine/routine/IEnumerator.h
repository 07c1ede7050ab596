#pragma once
// A resumable routine as the engine drives it: MoveNext runs it to its next
// yield (false once it has finished), Current is what it yielded there — a
// wait object, or null for "the next frame". The Lua layer implements it over
// script coroutines; Routine implements it over C++ coroutines.
#include "engine/routine/YieldInstruction.h"
#include "reflect/Ref.h"

namespace Engine {

class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual Reflect::Ref<YieldInstruction> Current() = 0;
};

}  // namespace Engine
