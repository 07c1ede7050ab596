#include "game/effects/EffectsTypes.h"

#include "game/effects/HurtBone.h"
#include "game/effects/MaterialPropertyToShader.h"
#include "game/effects/ShaderParms.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterEffectsTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<ShaderParms>(ns, "ShaderParms");
  Registry::Register<MaterialPropertyToShader>(ns, "MaterialPropertyToShader");
  Registry::Register<HurtBone>(ns, "HurtBone");
}

}  // namespace Game::Runtime
