#pragma once
// The device's input as the current frame sees it: pointer buttons and
// position, touches, keys, the axes "Mouse X", "Mouse Y" and "Mouse
// ScrollWheel", the accelerometer and the gyroscope. It changes only at the
// start of a frame's Input phase, where the input sources are read; a "down"
// or "up" holds for that one frame. Focus and pause events go to Application,
// which tells the behaviours. While simulateMouseWithTouches is on, the first
// finger down also acts as pointer button 0 and moves the pointer.
#include <string>
#include <vector>

#include "engine/input/Gyroscope.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Input {
 public:
  static constexpr int kMouseButtons = 7;

  // Buttons outside 0..6 are refused (std::invalid_argument).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left corner; z is 0.
  static Vector3 mousePosition();
  // Wheel notches this frame.
  static Vector2 mouseScrollDelta();

  static int touchCount();
  // Indices outside 0..touchCount-1 are refused (std::out_of_range).
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  // Whether the device has a touch screen: a mobile platform's does, unless set.
  static bool touchSupported();
  static void SetTouchSupported(bool supported);
  // Off: a finger that comes down while another is down is left out.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool simulate);

  // "Mouse X" and "Mouse Y": pixels the pointer moved this frame × 0.1;
  // "Mouse ScrollWheel": wheel notches × 0.1. Other names are refused
  // (std::invalid_argument).
  static float GetAxis(const std::string& axisName);
  static float GetAxisRaw(const std::string& axisName);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // By key name ("a", "space", "left shift"); unknown names are refused
  // (std::invalid_argument).
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);
  // Any key or pointer button held, or gone down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  static Vector3 acceleration();
  static Gyroscope* gyro();

  static void AddSource(InputSource& source);
  static void RemoveSource(InputSource& source);
  // The player's side, once per frame in the Input phase: ends the last
  // frame's downs, ups, deltas and finished touches, then reads the sources.
  static void ReadFrame();

  static void Bind(Reflect::ClassBuilder<Input>& b);
};

}  // namespace Engine
