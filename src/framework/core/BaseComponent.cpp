/*
 * Starts and ends the framework's shared services from one component. Awake installs the log and
 * JSON helpers named in the component's fields, then applies the frame rate and game speed;
 * OnDestroy takes the helpers out again and empties the reference pool. Pausing is a game speed of
 * 0, with the earlier speed kept for resuming.
 */
#include "framework/core/BaseComponent.h"

#include "engine/device/Application.h"
#include "engine/core/GameObject.h"
#include "engine/frame/Time.h"
#include "framework/log/GameFrameworkLog.h"
#include "framework/json/IJsonHelper.h"
#include "framework/log/ILogHelper.h"
#include "framework/json/JsonUtility.h"
#include "framework/reference/ReferencePool.h"

namespace Framework {

void BaseComponent::Awake() {
  GameFrameworkComponent::Awake();
  InstallHelpers();
  // Without a rate of its own the scene keeps the one the player was given.
  if (m_FrameRate > 0) SetFrameRate(m_FrameRate);
  // Goes through the setter so that a loaded value is limited and reaches Time.
  SetGameSpeed(m_GameSpeed);
}

void BaseComponent::InstallHelpers() {
  if (!m_LogHelperTypeName.empty()) {
    logHelper_ = CreateHelper<ILogHelper>(m_LogHelperTypeName, "log helper");
    // If no helper could be created, the one already in place stays.
    if (logHelper_) GameFrameworkLog::SetLogHelper(logHelper_);
  }
  if (!m_JsonHelperTypeName.empty()) {
    jsonHelper_ = CreateHelper<IJsonHelper>(m_JsonHelperTypeName, "JSON helper");
    if (jsonHelper_) JsonUtility::SetJsonHelper(jsonHelper_);
  }
}

// The framework ends with its base component: what it installed goes with it.
void BaseComponent::OnDestroy() {
  // Removed only if still the current one, so a helper set by other code later is left alone.
  if (logHelper_ && GameFrameworkLog::GetLogHelper() == logHelper_) GameFrameworkLog::SetLogHelper(nullptr);
  if (jsonHelper_ && JsonUtility::GetJsonHelper() == jsonHelper_) JsonUtility::SetJsonHelper(nullptr);
  ReferencePool::Clear();
  GameFrameworkComponent::OnDestroy();
}

void BaseComponent::SetFrameRate(int fps) {
  // Zero and all negative rates are stored as -1.
  m_FrameRate = fps > 0 ? fps : -1;
  Engine::Application::SetTargetFrameRate(m_FrameRate);
}

void BaseComponent::SetGameSpeed(float speed) {
  // Negative speeds, and NaN, become 0.
  m_GameSpeed = speed > 0 ? speed : 0;
  Engine::Time::SetTimeScale(m_GameSpeed);
}

void BaseComponent::PauseGame() {
  // A second pause would otherwise save 0 as the speed to return to. Paused at 2, the game resumes
  // at 2.
  if (IsGamePaused()) return;
  m_GameSpeedBeforePause = m_GameSpeed;
  SetGameSpeed(0);
}

void BaseComponent::ResumeGame() {
  if (!IsGamePaused()) return;
  SetGameSpeed(m_GameSpeedBeforePause);
}

void BaseComponent::ResetNormalGameSpeed() {
  if (IsNormalGameSpeed()) return;
  SetGameSpeed(1);
}

// Destroys the whole game object, so other components on it go too.
void BaseComponent::Shutdown() { Engine::Object::Destroy(gameObject()); }

void BaseComponent::Bind(Reflect::ClassBuilder<BaseComponent>& b) {
  // The fields give direct access to the members, while the writable properties go through the
  // setters.
  b.Field("m_EditorResourceMode", &BaseComponent::m_EditorResourceMode)
      .Field("m_LogHelperTypeName", &BaseComponent::m_LogHelperTypeName)
      .Field("m_JsonHelperTypeName", &BaseComponent::m_JsonHelperTypeName)
      .Field("m_FrameRate", &BaseComponent::m_FrameRate)
      .Field("m_GameSpeed", &BaseComponent::m_GameSpeed)
      .Property("EditorResourceMode", &BaseComponent::EditorResourceMode, &BaseComponent::SetEditorResourceMode)
      .Property("FrameRate", &BaseComponent::FrameRate, &BaseComponent::SetFrameRate)
      .Property("GameSpeed", &BaseComponent::GameSpeed, &BaseComponent::SetGameSpeed)
      .Property("IsGamePaused", &BaseComponent::IsGamePaused)
      .Property("IsNormalGameSpeed", &BaseComponent::IsNormalGameSpeed)
      .Method("PauseGame", &BaseComponent::PauseGame)
      .Method("ResumeGame", &BaseComponent::ResumeGame)
      .Method("ResetNormalGameSpeed", &BaseComponent::ResetNormalGameSpeed)
      .Method("Shutdown", &BaseComponent::Shutdown);
}

}  // namespace Framework
