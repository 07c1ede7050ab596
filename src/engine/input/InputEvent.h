#pragma once
// One thing that happened to the device between two frames, as an input
// source reports it. Positions are pixels from the screen's bottom-left corner
// (a window whose y runs downwards flips it: y = Screen.height - 1 - row).
#include <cstdint>
#include <optional>

#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class InputEventType : std::int32_t {
  PointerDown,   // button, position
  PointerMove,   // position
  PointerUp,     // button, position if it moved
  TouchBegin,    // finger, position
  TouchMove,     // finger, position
  TouchEnd,      // finger, position if it moved
  TouchCancel,   // finger
  KeyDown,       // key
  KeyUp,         // key
  Scroll,        // scroll
  Acceleration,  // acceleration
  Gyro,          // attitude and/or rotationRate
  Focus,         // flag
  Pause,         // flag
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  // The pointer button (0 primary, 1 secondary, 2 middle, up to 6) or the finger id.
  int button = 0;
  KeyCode key = KeyCode::None;
  std::optional<Vector2> position;
  // Wheel notches: y up/away from the user is positive, x to the right.
  Vector2 scroll{0, 0};
  // In g, along the device's axes.
  Vector3 acceleration{0, 0, 0};
  std::optional<Quaternion> attitude;
  std::optional<Vector3> rotationRate;
  bool flag = false;
};

}  // namespace Engine
