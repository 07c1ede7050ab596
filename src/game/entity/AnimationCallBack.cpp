/*
 * Routes clip starts to a script callback. Awake registers message handlers and plants an event in
 * each clip; when a clip reaches it, the message passes through textOf to OnAnimStart, which calls
 * animStartCallback.
 */
#include "game/entity/AnimationCallBack.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/GameObject.h"

namespace Game::Runtime {
namespace {

// A parameter of another kind becomes an empty string, so the handler still runs.
std::string textOf(const Reflect::Variant& parameter) {
  return parameter.Kind() == Reflect::VariantKind::String ? parameter.AsString() : std::string();
}

}  // namespace

void AnimationCallBack::Awake() {
  // Handlers are registered before the animator check, so objects without a controller still
  // answer these messages.
  AddMessageHandler("OnAnimStart", [this](const Reflect::Variant& p) { OnAnimStart(textOf(p)); });
  AddMessageHandler("AnimeCallBack", [this](const Reflect::Variant& p) { AnimeCallBack(textOf(p)); });
  AddMessageHandler("AniemCallBack", [this](const Reflect::Variant& p) { AniemCallBack(textOf(p)); });
  auto* animator = gameObject()->GetComponent<Engine::Animator>();
  if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return;
  for (Engine::AnimationClip* clip : animator->runtimeAnimatorController()->animationClips()) {
    // Each clip needs its own event because the event carries that clip's name. Replacing the list
    // also keeps it at one event when several objects share the clip.
    auto start = Reflect::MakeRef<Engine::AnimationEvent>();
    start->time = 0;
    start->functionName = "OnAnimStart";
    start->stringParameter = clip->name();
    clip->SetEvents({start});
  }
}

void AnimationCallBack::OnAnimStart(const std::string& anim) {
  // The callback may be unset, in which case the start goes unreported.
  if (animStartCallback) animStartCallback(gameObject(), anim);
}

void AnimationCallBack::Bind(Reflect::ClassBuilder<AnimationCallBack>& b) {
  using Self = AnimationCallBack;
  b.Field("animStartCallback", &Self::animStartCallback)
      .Method("OnAnimStart", &Self::OnAnimStart, {"anim"})
      .Method("AnimeCallBack", &Self::AnimeCallBack, {"state"})
      .Method("AniemCallBack", &Self::AniemCallBack, {"state"});
}

}  // namespace Game::Runtime
