#pragma once
// What the tween step reads of one tween each frame, kept by the manager in
// one contiguous list in start order. Inside the tween layer only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "reflect/Handle.h"
#include "tween/Ease.h"
#include "tween/Tweener.h"

namespace Tween {

struct TweenTrack {
  enum Flag : std::uint8_t {
    Ended = 1,
    Playing = 2,
    Unscaled = 4,
    HasTarget = 8,
    HasUpdate = 16,
    Started = 32,     // its delay is over
    ReadsStart = 64,  // its start is read when the delay is over
  };

  bool Is(Flag f) const { return (flags & f) != 0; }
  void Mark(Flag f, bool on) { flags = on ? (flags | f) : (flags & ~f); }

  double elapsed = 0;  // double: fixed steps add up to their duration exactly; negative during the delay
  float duration = 0;
  Tweener::Kind kind;
  Ease ease = kDefaultEase;
  std::uint8_t flags = Playing | Started;
  Engine::Vector3 start{0, 0, 0};
  Engine::Vector3 end{0, 0, 0};
  Reflect::Handle<Reflect::Object> target;
  // The object table's release count when the target was last seen alive.
  std::uint64_t targetSeenAt = 0;
  std::function<void(float)> scalarSetter;  // Float and Int (an int setter is wrapped)
  std::unique_ptr<Tweener> tweener;
};

}  // namespace Tween
