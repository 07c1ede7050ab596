/*
 * Makes the effect types known to the reflection registry under one namespace and ties
 * GlobalEffect to its slot in ClientApp. It holds no state of its own; everything goes into the
 * registry and ClientApp.
 */
#include "game/effects/EffectsTypes.h"

#include "game/core/ClientApp.h"
#include "game/effects/ColorUtility.h"
#include "game/effects/EmitComponent.h"
#include "game/effects/EmitManager.h"
#include "game/effects/GlobalEffect.h"
#include "game/effects/HurtBone.h"
#include "game/effects/PlaySound.h"
#include "game/effects/HurtText.h"
#include "game/effects/MaterialPropertyToShader.h"
#include "game/effects/ParticleBornControl.h"
#include "game/effects/ParticleUtility.h"
#include "game/effects/ShaderParms.h"
#include "game/effects/TweenUtility.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

// A new effect type needs its include above and a line here. The string is the registered name and
// is independent of the C++ class name, so renaming the class alone leaves it as it was.
void RegisterEffectsTypes() {
  using Reflect::Registry;
  constexpr const char* ns = "Game.Runtime";
  Registry::Register<ShaderParms>(ns, "ShaderParms");
  Registry::Register<MaterialPropertyToShader>(ns, "MaterialPropertyToShader");
  Registry::Register<HurtBone>(ns, "HurtBone");
  Registry::Register<PlaySound>(ns, "PlaySound");
  Registry::Register<ColorUtility>(ns, "ColorUtility");
  Registry::Register<ParticleUtility>(ns, "ParticleUtility");
  Registry::Register<ParticleBornControl>(ns, "ParticleBornControl");
  Registry::Register<TweenUtility>(ns, "TweenUtility");
  Registry::Register<HurtText>(ns, "HurtText");
  Registry::Register<EmitComponent>(ns, "EmitComponent");
  Registry::Register<EmitManager>(ns, "EmitManager");
  Registry::Register<GlobalEffect>(ns, "GlobalEffect");
  // The slot is given its type as a template argument, so GEffect and GlobalEffect are paired at
  // compile time.
  ClientApp::RegisterSlot<ClientApp::Slot::GEffect, GlobalEffect>();
}

}  // namespace Game::Runtime
