#pragma once
// An overlay that draws the frame rate in the top-left corner with the
// immediate-mode GUI. It is shown only when its object asks for it and the
// build is not a development build: development builds have their own
// profiling views and never show it.
#include "engine/core/MonoBehaviour.h"
#include "engine/gui/GUISkin.h"
#include "game/ui/Fps.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Ref.h"

namespace Game::Runtime {

class FpsComponent : public Engine::MonoBehaviour {
  REFLECT_CLASS(FpsComponent, Engine::MonoBehaviour)
 public:
  // The button's rich text for a rate: white, bold, two decimals.
  static std::string FpsText(float fps);

  static void Bind(Reflect::ClassBuilder<FpsComponent>& b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  bool m_ShowFps = false;
  Engine::GUISkin m_Skin;
  Reflect::Ref<Fps> m_Fps;
};

}  // namespace Game::Runtime
