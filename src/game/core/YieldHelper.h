#pragma once
// Wait objects for routines, shared instead of made anew on every yield: a
// routine that waits each frame would otherwise leave a new object behind each
// frame.
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForFixedUpdate.h"
#include "engine/routine/WaitForSeconds.h"
#include "reflect/Ref.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class YieldHelper {
 public:
  // Off: every call makes a new object, for routines that must not share one.
  static inline bool Enable = true;
  // How many wait objects have been asked for.
  static inline int useCount = 0;

  static Reflect::Ref<Engine::WaitForEndOfFrame> EndOfFrame();
  static Reflect::Ref<Engine::WaitForFixedUpdate> FixUpdate();
  // One cached object per number of seconds. Throws std::invalid_argument for
  // NaN, a wait that would never end.
  static Reflect::Ref<Engine::WaitForSeconds> GetWaitForSeconds(float second);
  static void ClearWaitForSeconds();

  static void Bind(Reflect::ClassBuilder<YieldHelper>& b);
};

}  // namespace Game::Runtime
