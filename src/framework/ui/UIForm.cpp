/*
 * Rewrites the form's record at each open and passes the life steps on to its logic. The logic is
 * looked up once, on a new instance, and held by a handle, so an instance from the pool keeps the
 * logic it already has. Steps with no logic to receive them do nothing, apart from opening,
 * closing and depth changes.
 */
#include "framework/ui/UIForm.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

namespace Framework {

void UIForm::OnInit(int serialId, const std::string& assetName, UIGroup* group, bool pauseCoveredUIForm,
                    bool isNewInstance, const std::any& userData) {
  serialId_ = serialId;
  assetName_ = assetName;
  group_ = group;
  depthInUIGroup_ = 0;
  pauseCoveredUIForm_ = pauseCoveredUIForm;
  // A pooled instance stops here: its record above is new, but its logic was found and initialised
  // at the first open.
  if (!isNewInstance) return;
  UIFormLogic* logic = gameObject()->GetComponent<UIFormLogic>();
  logic_ = logic;
  if (logic == nullptr) return;
  // Set before OnInit, so the logic can already reach its form there.
  logic->uiForm_ = this;
  logic->OnInit(userData);
}

void UIForm::OnOpen(const std::any& userData) {
  // The logic's own OnOpen stands in for SetActive, so showing the object is left to it.
  if (UIFormLogic* logic = Logic())
    logic->OnOpen(userData);
  else
    gameObject()->SetActive(true);
}

void UIForm::OnClose(const std::any& userData) {
  if (UIFormLogic* logic = Logic())
    logic->OnClose(userData);
  else
    gameObject()->SetActive(false);
}

void UIForm::OnPause() {
  if (UIFormLogic* logic = Logic()) logic->OnPause();
}

void UIForm::OnResume() {
  if (UIFormLogic* logic = Logic()) logic->OnResume();
}

void UIForm::OnCover() {
  if (UIFormLogic* logic = Logic()) logic->OnCover();
}

void UIForm::OnReveal() {
  if (UIFormLogic* logic = Logic()) logic->OnReveal();
}

void UIForm::OnRefocus(const std::any& userData) {
  if (UIFormLogic* logic = Logic()) logic->OnRefocus(userData);
}

void UIForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  if (UIFormLogic* logic = Logic()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
}

void UIForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  depthInUIGroup_ = depthInUIGroup;
  if (UIFormLogic* logic = Logic()) logic->OnDepthChanged(uiGroupDepth, depthInUIGroup);
}

void UIForm::Bind(Reflect::ClassBuilder<UIForm>& b) {
  using Self = UIForm;
  b.Property("SerialId", &Self::SerialId)
      .Property("UIFormAssetName", &Self::UIFormAssetName)
      .Property("UIGroup", &Self::GetUIGroup)
      .Property("DepthInUIGroup", &Self::DepthInUIGroup)
      .Property("PauseCoveredUIForm", &Self::PauseCoveredUIForm)
      .Property("Logic", &Self::Logic);
}

}  // namespace Framework
