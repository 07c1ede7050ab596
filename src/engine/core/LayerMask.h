#pragma once
// A set of layers as a bit mask, and the names of the 32 layers.
#include <string>
#include <string_view>
#include <vector>

#include "reflect/Convert.h"

namespace Engine {

struct LayerMask {
  int value = 0;

  static constexpr int kLayerCount = 32;
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // "" outside 0..31 and for unnamed layers.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(const std::vector<std::string>& names);
  // Throws std::out_of_range outside 0..31.
  static void SetLayerName(int layer, std::string name);
  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer & 1) != 0; }

  static void Bind(Reflect::ClassBuilder<LayerMask>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::LayerMask);
