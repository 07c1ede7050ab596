/*
 * Gives numbered access to a vertex's four separate bone and weight fields, and exposes those
 * fields to reflection.
 */
#include "engine/graphics/BoneWeight.h"

#include "reflect/ClassBuilder.h"

namespace Engine {

int BoneWeight::boneIndex(int k) const {
  const int indices[] = {boneIndex0, boneIndex1, boneIndex2, boneIndex3};
  // The mask keeps the index within the array: 5 reads slot 1 and -1 reads slot 3.
  return indices[k & 3];
}

float BoneWeight::weight(int k) const {
  const float weights[] = {weight0, weight1, weight2, weight3};
  return weights[k & 3];
}

void BoneWeight::Bind(Reflect::ClassBuilder<BoneWeight>& b) {
  b.Field("boneIndex0", &BoneWeight::boneIndex0)
      .Field("boneIndex1", &BoneWeight::boneIndex1)
      .Field("boneIndex2", &BoneWeight::boneIndex2)
      .Field("boneIndex3", &BoneWeight::boneIndex3)
      .Field("weight0", &BoneWeight::weight0)
      .Field("weight1", &BoneWeight::weight1)
      .Field("weight2", &BoneWeight::weight2)
      .Field("weight3", &BoneWeight::weight3);
  b.Constructor<>();
}

}  // namespace Engine
