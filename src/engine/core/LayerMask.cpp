/*
 * Keeps one process-wide table of 32 layer names and answers lookups both ways between names and
 * indices. A mask is built by turning names into indices and setting one bit for each;
 * SetLayerName changes the table that later lookups read.
 */
#include "engine/core/LayerMask.h"

#include "reflect/ClassBuilder.h"

#include <array>
#include <stdexcept>

namespace Engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& names() {
  static auto* n = new std::array<std::string, LayerMask::kLayerCount>{
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return *n;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unused slots hold empty strings, so without this check an empty name would match an unnamed
  // layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return names()[layer];
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  // Unsigned, so that layer 31 can use the top bit. "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
  unsigned mask = 0;
  for (const auto& name : layerNames)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("layer " + std::to_string(layer) + " is not in 0..31");
  names()[layer] = std::move(name);
}

void LayerMask::Bind(Reflect::ClassBuilder<LayerMask>& b) {
  b.Constructor<>().Constructor<int>({"value"});
  b.Field("value", &LayerMask::value)
      .Method("Contains", &LayerMask::Contains, {"layer"})
      .StaticMethod("NameToLayer", &LayerMask::NameToLayer, {"name"})
      .StaticMethod("LayerToName", &LayerMask::LayerToName, {"layer"})
      .StaticMethod("GetMask", &LayerMask::GetMask, {"names"});
}

}  // namespace Engine
