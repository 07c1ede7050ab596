#pragma once
// Every live MonoBehaviour in creation order, and the passes the frame runs
// over them. Also holds back Awake while a scene or template is being built.
#include <cstdint>
#include <functional>

namespace Engine {

class MonoBehaviour;

class BehaviourList {
 public:
  static std::uint64_t Add(MonoBehaviour* behaviour);
  static void Remove(MonoBehaviour* behaviour);

  // Between Begin and End, Awake of new behaviours waits; End runs them in
  // creation order (nested batches end with the outermost).
  static void BeginAwakeBatch();
  static void EndAwakeBatch();
  static bool awakeHeld();
  static void HoldAwake(MonoBehaviour* behaviour);

  // Behaviours added after this call take part from the next frame on.
  static void BeginFrame();
  static void RunStarts();
  static void RunFixedUpdates();
  static void RunUpdates();
  static void RunLateUpdates();
  // OnGUI of every started behaviour, each after `before`.
  static void RunOnGUI(const std::function<void()>& before);
  static void EndFrame();

  static void OnApplicationFocus(bool hasFocus);
  static void OnApplicationPause(bool paused);
  static void OnApplicationQuit();
};

}  // namespace Engine
