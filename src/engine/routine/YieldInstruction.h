#pragma once
// What a routine yields to say when it wants to go on. One instruction may be
// yielded by many routines at once (wait objects are cached and shared), so it
// holds no per-routine state.
#include "reflect/RefCounted.h"
#include "reflect/Registry.h"

namespace Engine {

class YieldInstruction : public Reflect::RefCounted {
  REFLECT_CLASS(YieldInstruction, Reflect::RefCounted)
 public:
  enum class Kind {
    NextFrame,        // resumed in the next frame's Update phase
    FixedUpdate,      // after the next physics step
    EndOfFrame,       // in this frame's EndOfFrame phase
    ScaledSeconds,    // once scaled time has advanced by seconds()
    RealtimeSeconds,  // once unscaled time has advanced by seconds()
    Routine,          // once the yielded coroutine has finished
    Custom,           // checked each Update phase until keepWaiting() is false
  };
  virtual Kind kind() const { return Kind::NextFrame; }
  virtual double seconds() const { return 0; }
  virtual bool keepWaiting() const { return false; }

  static void Bind(Reflect::ClassBuilder<YieldInstruction>& b);
};

}  // namespace Engine
