#pragma once
// Colours written as hexadecimal text ("#0E0E7B", "0xFF000080") and the
// tinting of particle effects with them.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class ColorUtility {
 public:
  // Every "0x" and "#" is dropped; the first three pairs of digits are red,
  // green and blue, a fourth pair is alpha when exactly eight digits remain
  // (else alpha is 1). Throws std::invalid_argument naming the text when
  // fewer than six digits remain or anything else than digits does.
  static Engine::Color HexToColor(std::string_view hex);
  // Sets the start colour of every particle system under `go` (active ones).
  static void ParticleColor(Engine::GameObject* go, std::string_view hex);

  static void Bind(Reflect::ClassBuilder<ColorUtility>& b);
};

}  // namespace Game::Runtime
