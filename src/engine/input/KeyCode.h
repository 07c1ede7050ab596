#pragma once
// The keys of a keyboard and the pointer buttons, by the engine's key code
// values: printable keys are their lower-case ASCII code.
#include <cstdint>

namespace Engine {

enum class KeyCode : std::int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Clear = 12,
  Return = 13,
  Pause = 19,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha9 = 57,
  A = 97,
  Z = 122,
  Delete = 127,
  Keypad0 = 256,
  Keypad9 = 265,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Insert = 277,
  Home = 278,
  End = 279,
  PageUp = 280,
  PageDown = 281,
  F1 = 282,
  F12 = 293,
  RightShift = 303,
  LeftShift = 304,
  RightControl = 305,
  LeftControl = 306,
  RightAlt = 307,
  LeftAlt = 308,
  Menu = 319,
  Mouse0 = 323,
  Mouse6 = 329,
};

// Codes run from None up to, not including, this bound.
inline constexpr int kKeyCodeBound = static_cast<int>(KeyCode::Mouse6) + 1;

}  // namespace Engine
