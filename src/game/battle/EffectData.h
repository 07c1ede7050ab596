#pragma once
// An effect to play: its asset and the entity group it is shown in.
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

class EffectData : public Reflect::RefCounted {
  REFLECT_CLASS(EffectData, Reflect::RefCounted)
 public:
  EffectData() = default;
  explicit EffectData(std::string effectAssetName) : EffectAssetName(std::move(effectAssetName)) {}

  std::string EffectAssetName;
  std::string GroupName;

  static void Bind(Reflect::ClassBuilder<EffectData>& b);
};

}  // namespace Game::Runtime
