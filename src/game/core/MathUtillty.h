#pragma once
// Number helpers for scripts: readable byte sizes, random texts, and points
// along a direction turned by Euler angles.
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "reflect/Registry.h"

namespace Engine {
class Transform;
}

namespace Game::Runtime {

class MathUtillty {
 public:
  // "512B", "1.001KB", "4.768MB".
  static std::string GetSizeString(float TotalLength);
  // Throws std::invalid_argument when `length` is positive and the flags and
  // `custom` leave no character to draw from.
  static std::string GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                     std::string_view custom);
  static Engine::Vector3 GetDirectionPoint(Engine::Vector3 startPoint, Engine::Vector3 angle, float dis);
  // Throws std::invalid_argument for a null transform.
  static Engine::Vector3 GetDirectionDistance(const Engine::Transform* transform, Engine::Vector3 direction,
                                              float distance);

  static void Bind(Reflect::ClassBuilder<MathUtillty>& b);
};

}  // namespace Game::Runtime
