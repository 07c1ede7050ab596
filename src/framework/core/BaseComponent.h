#pragma once
// The framework's own settings from the start scene: the editor resource mode,
// the helpers the program supplies (created by registered type name), the
// frame rate and the game speed, both applied to the engine.
//
// Scene fields: "m_EditorResourceMode" (bool, true), "m_LogHelperTypeName" and
// "m_JsonHelperTypeName" (registered type names; empty: none), "m_FrameRate"
// (frames per second; not above 0, the default: the player's own rate),
// "m_GameSpeed" (time scale, 1).
#include <memory>
#include <string>

#include "framework/core/GameFrameworkComponent.h"

namespace Framework {

class IJsonHelper;
class ILogHelper;

class BaseComponent : public GameFrameworkComponent {
  REFLECT_CLASS(BaseComponent, GameFrameworkComponent)

 public:
  bool EditorResourceMode() const { return m_EditorResourceMode; }
  void SetEditorResourceMode(bool value) { m_EditorResourceMode = value; }

  int FrameRate() const { return m_FrameRate; }
  void SetFrameRate(int fps);
  float GameSpeed() const { return m_GameSpeed; }
  // Speeds not above 0 (NaN too) count as 0.
  void SetGameSpeed(float speed);
  bool IsGamePaused() const { return m_GameSpeed <= 0; }
  bool IsNormalGameSpeed() const { return m_GameSpeed == 1; }
  void PauseGame();
  // Back to the speed before PauseGame.
  void ResumeGame();
  void ResetNormalGameSpeed();

  // Destroys this component's object at the end of the frame.
  void Shutdown();

  static void Bind(Reflect::ClassBuilder<BaseComponent>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InstallHelpers();

  bool m_EditorResourceMode = true;
  std::string m_LogHelperTypeName;
  std::string m_JsonHelperTypeName;
  int m_FrameRate = -1;
  float m_GameSpeed = 1;
  float m_GameSpeedBeforePause = 1;
  std::shared_ptr<ILogHelper> logHelper_;
  std::shared_ptr<IJsonHelper> jsonHelper_;
};

}  // namespace Framework
