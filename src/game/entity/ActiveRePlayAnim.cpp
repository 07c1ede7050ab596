/*
 * Remembers the first clip Start finds and returns the animator to its beginning in OnDisable,
 * which does nothing if Start has not run or found no clip.
 */
#include "game/entity/ActiveRePlayAnim.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::Runtime {

void ActiveRePlayAnim::Start() {
  Engine::Animator* animator = gameObject()->GetComponent<Engine::Animator>();
  _animator = animator;
  if (animator == nullptr || animator->runtimeAnimatorController() == nullptr) return;
  for (const auto& info : animator->GetCurrentAnimatorClipInfo(0))
    if (info->clip() != nullptr) {
      first_animationName = info->clip()->name();
      break;
    }
}

void ActiveRePlayAnim::OnDisable() {
  Engine::Animator* animator = _animator.Get();
  if (animator == nullptr || first_animationName.empty()) return;
  // Play looks up a state, so the state must share the clip's name.
  animator->Play(first_animationName, 0, 0);
  // A zero-length update applies the rewind at once without advancing time.
  animator->Update(0);
}

void ActiveRePlayAnim::Bind(Reflect::ClassBuilder<ActiveRePlayAnim>& b) {
  b.Field("first_animationName", &ActiveRePlayAnim::first_animationName);
}

}  // namespace Game::Runtime
