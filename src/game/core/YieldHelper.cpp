/*
 * Hands out wait objects for routines, shared while Enable is true and new on each call otherwise.
 * The two frame waits are function-local statics, and waits in seconds sit in a map keyed by their
 * length. useCount goes up in both modes, so it counts requests and not objects made.
 */
#include "game/core/YieldHelper.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace Game::Runtime {
namespace {

std::map<float, Reflect::Ref<Engine::WaitForSeconds>>& secondsCache() {
  static std::map<float, Reflect::Ref<Engine::WaitForSeconds>> cache;
  return cache;
}

}  // namespace

Reflect::Ref<Engine::WaitForEndOfFrame> YieldHelper::EndOfFrame() {
  static const Reflect::Ref<Engine::WaitForEndOfFrame> shared = Reflect::MakeRef<Engine::WaitForEndOfFrame>();
  ++useCount;
  return Enable ? shared : Reflect::MakeRef<Engine::WaitForEndOfFrame>();
}

Reflect::Ref<Engine::WaitForFixedUpdate> YieldHelper::FixUpdate() {
  static const Reflect::Ref<Engine::WaitForFixedUpdate> shared = Reflect::MakeRef<Engine::WaitForFixedUpdate>();
  ++useCount;
  return Enable ? shared : Reflect::MakeRef<Engine::WaitForFixedUpdate>();
}

Reflect::Ref<Engine::WaitForSeconds> YieldHelper::GetWaitForSeconds(float second) {
  // NaN has no place in the ordering that std::map relies on, so it must be stopped before the
  // lookup; the refused call is not counted either.
  if (std::isnan(second)) throw std::invalid_argument("GetWaitForSeconds: the number of seconds is NaN");
  ++useCount;
  if (!Enable) return Reflect::MakeRef<Engine::WaitForSeconds>(second);
  // operator[] adds an empty Ref for a new length, and the next line fills it through the
  // reference. Entries stay until ClearWaitForSeconds, one for each distinct float.
  Reflect::Ref<Engine::WaitForSeconds>& cached = secondsCache()[second];
  if (!cached) cached = Reflect::MakeRef<Engine::WaitForSeconds>(second);
  return cached;
}

void YieldHelper::ClearWaitForSeconds() { secondsCache().clear(); }

void YieldHelper::Bind(Reflect::ClassBuilder<YieldHelper>& b) {
  b.StaticField("Enable", &Enable)
      .StaticField("useCount", &useCount)
      .StaticProperty("EndOfFrame", &YieldHelper::EndOfFrame)
      .StaticProperty("FixUpdate", &YieldHelper::FixUpdate)
      .StaticMethod("GetWaitForSeconds", &YieldHelper::GetWaitForSeconds, {"second"})
      .StaticMethod("ClearWaitForSeconds", &YieldHelper::ClearWaitForSeconds);
}

}  // namespace Game::Runtime
