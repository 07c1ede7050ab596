/*
 * Moves effects between two containers: `pool` holds the idle ones and `effects` those playing.
 * Start finds the template and the camera and fills the pool; PlayEffect takes from the pool's
 * front, and Update puts a finished effect at its back. Idle effects stay active and are only
 * moved away to `hidePos`.
 */
#include "game/effects/GlobalEffect.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"

namespace Game::Runtime {

GlobalEffect::Effect::Effect(Engine::GameObject* obj) : obj(obj) {
  for (Engine::ParticleSystem* ps : obj->GetComponentsInChildren<Engine::ParticleSystem>()) pss.emplace_back(ps);
}

void GlobalEffect::Effect::play(const Engine::Vector3& worldPos) {
  if (Engine::GameObject* o = obj.Get()) o->transform()->SetPosition(worldPos);
  for (const auto& ps : pss)
    if (Engine::ParticleSystem* p = ps.Get()) p->Play();
}

void GlobalEffect::Effect::hide() {
  if (Engine::GameObject* o = obj.Get()) o->transform()->SetPosition(hidePos);
}

bool GlobalEffect::Effect::isStop() const {
  // A destroyed particle system counts as stopped, and an effect without any is stopped at once,
  // since all_of is true for an empty list. Either way the effect can return to the pool.
  return std::all_of(pss.begin(), pss.end(), [](const auto& ps) { return ps.IsNull() || ps->isStopped(); });
}

void GlobalEffect::Start() {
  // A negative poolCount would turn into a huge size in the cast, so it is raised to 0 first.
  effects.reserve(static_cast<std::size_t>(std::max(poolCount, 0)));
  // An assigned `instance` takes precedence; the resource is loaded only without one.
  template_ = instance.IsNull() ? Engine::Resources::Load<Engine::ObjectTemplate>("fx_dianji") : instance.Get();
  if (template_.IsNull()) {
    Engine::Debug::LogError("无法找到屏幕点击特效[fx_dianji]");
    SetEnabled(false);
    return;
  }
  for (Engine::Camera* cam : Engine::Camera::allCameras()) {
    if (cam->gameObject()->name().find("Main") == std::string::npos) {
      c = cam;
      break;
    }
  }
  for (int i = 0; i < poolCount; ++i) MakeEffect(Engine::Vector3{0, 0, 0});
}

// Without a UI camera the effects wait at the root of the scene; taps play
// nothing then, but PlayEffect still shows them where it is told.
void GlobalEffect::MakeEffect(const Engine::Vector3& p) {
  Engine::Camera* cam = c.Get();
  Engine::GameObject* obj = template_->Instantiate(cam != nullptr ? cam->transform() : nullptr);
  obj->transform()->SetPosition(p);
  Effect& effect = pool.emplace_back(obj);
  effect.hide();
}

void GlobalEffect::PlayEffect(const Engine::Vector3& worldPos) {
  if (template_.IsNull()) return;
  // Guarantees that front() below has an element. With a poolCount of 6, a seventh effect is made
  // only if six are still playing.
  if (pool.empty()) MakeEffect(worldPos);
  Effect effect = std::move(pool.front());
  pool.pop_front();
  effect.play(worldPos);
  effects.push_back(std::move(effect));
}

void GlobalEffect::Update() {
  if (Engine::Input::GetMouseButtonUp(0)) {
    if (Engine::Camera* cam = c.Get()) {
      const Engine::Vector3 mouse = Engine::Input::mousePosition();
      PlayEffect(cam->ScreenToWorldPoint(Engine::Vector3{mouse.x, mouse.y, 0}));
    }
  }
  // At most one effect is returned per frame; others that have stopped wait for later frames.
  auto stopped = std::find_if(effects.begin(), effects.end(), [](const Effect& e) { return e.isStop(); });
  if (stopped == effects.end()) return;
  // Hide must come before the move, which may leave the element's handles empty, and the erase
  // comes last because it invalidates the iterator.
  stopped->hide();
  pool.push_back(std::move(*stopped));
  effects.erase(stopped);
}

void GlobalEffect::Bind(Reflect::ClassBuilder<GlobalEffect>& b) {
  using Self = GlobalEffect;
  b.Field("poolCount", &Self::poolCount)
      .Field("instance", &Self::instance)
      .Method("PlayEffect", &Self::PlayEffect, {"worldPos"});
}

}  // namespace Game::Runtime
