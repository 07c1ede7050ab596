/*
 * Feeds frame times to an Fps counter and draws its rate as a GUI button. Awake settles whether
 * the overlay is shown, Start makes the counter only if it is, and Update and OnGUI do nothing
 * without both.
 */
#include "game/ui/FpsComponent.h"

#include <cmath>
#include <cstdio>

#include "engine/frame/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"

namespace Game::Runtime {

namespace {

// Rounds to the nearest step, so 1.0 gives 255 (ff) and 0.5 gives 128 (80).
unsigned Byte(float channel) { return static_cast<unsigned>(std::lround(channel * 255.0f)); }

}  // namespace

std::string FpsComponent::FpsText(float fps) {
  const Engine::Color white = Engine::Color::white();
  char text[96];
  std::snprintf(text, sizeof text, "<color=#%02x%02x%02x%02x><b>FPS: %.2f</b></color>", Byte(white.r), Byte(white.g),
                Byte(white.b), Byte(white.a), static_cast<double>(fps));
  return text;
}

void FpsComponent::Awake() {
  // Can only switch the overlay off: a flag that was false stays false in every build.
  if (m_ShowFps) m_ShowFps = !Engine::Debug::isDebugBuild();
}

void FpsComponent::Start() {
  if (m_ShowFps) m_Fps = Reflect::MakeRef<Fps>(0.5f);
}

void FpsComponent::Update() {
  if (m_ShowFps && m_Fps) m_Fps->Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

void FpsComponent::OnGUI() {
  // The counter is missing if the flag was off when Start ran, even if it is set later.
  if (!m_ShowFps || !m_Fps) return;
  Engine::GUI::SetSkin(m_Skin);
  Engine::GUILayout::Button(FpsText(m_Fps->CurrentFps()),
                            {Engine::GUILayout::Width(140), Engine::GUILayout::Height(40)});
}

void FpsComponent::Bind(Reflect::ClassBuilder<FpsComponent>& b) {
  b.Field("m_ShowFps", &FpsComponent::m_ShowFps)
      .Field("m_Skin", &FpsComponent::m_Skin)
      .ReadOnlyField("m_Fps", &FpsComponent::m_Fps);
}

}  // namespace Game::Runtime
