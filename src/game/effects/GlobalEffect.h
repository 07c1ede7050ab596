#pragma once
// A small particle effect wherever the player releases a tap or a click,
// reached as ClientApp.GEffect. The effects live under the UI camera (the
// first enabled camera whose name lacks "Main") and are pooled: `poolCount`
// are made in advance, more only while all of them still play.
#include <deque>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ObjectTemplate.h"
#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Handle.h"

namespace Game::Runtime {

class GlobalEffect : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(GlobalEffect, Framework::GameFrameworkComponent)
 public:
  // One effect object and its particle systems (the active ones when it was made).
  struct Effect {
    explicit Effect(Engine::GameObject* obj);
    void play(const Engine::Vector3& worldPos);
    void hide();
    bool isStop() const;

    Reflect::Handle<Engine::GameObject> obj;
    std::vector<Reflect::Handle<Engine::ParticleSystem>> pss;
    Engine::Vector3 hidePos{9999, 9999, 9999};
  };

  void PlayEffect(const Engine::Vector3& worldPos);

  int playingCount() const { return static_cast<int>(effects.size()); }
  int pooledCount() const { return static_cast<int>(pool.size()); }
  Engine::Camera* effectCamera() const { return c.Get(); }

  int poolCount = 6;
  Reflect::Handle<Engine::ObjectTemplate> instance;

  static void Bind(Reflect::ClassBuilder<GlobalEffect>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void MakeEffect(const Engine::Vector3& p);

  Reflect::Handle<Engine::Camera> c;
  Reflect::Handle<Engine::ObjectTemplate> template_;
  std::vector<Effect> effects;
  std::deque<Effect> pool;
};

}  // namespace Game::Runtime
