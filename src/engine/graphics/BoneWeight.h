#pragma once
// How one vertex follows the bones of a skinned mesh: up to four bone indices
// (into the mesh's bind poses and the renderer's bones) with their weights.
// A weight of 0 leaves its index unused.
#include "reflect/Convert.h"

namespace Engine {

struct BoneWeight {
  int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
  float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;

  int boneIndex(int k) const;
  float weight(int k) const;
  bool operator==(const BoneWeight&) const = default;

  static void Bind(Reflect::ClassBuilder<BoneWeight>& b);
};

}  // namespace Engine

REFLECT_VALUE_TYPE(Engine::BoneWeight);
