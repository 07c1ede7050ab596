/*
 * Opening marks the form available and then activates its object; closing undoes both in reverse
 * order, so the flag is still true while the object is being switched off.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIForm.h"

namespace Framework {

void UIFormLogic::OnInit(const std::any&) {}

void UIFormLogic::OnOpen(const std::any&) {
  available_ = true;
  gameObject()->SetActive(true);
}

void UIFormLogic::OnClose(const std::any&) {
  gameObject()->SetActive(false);
  available_ = false;
}

void UIFormLogic::Bind(Reflect::ClassBuilder<UIFormLogic>& b) {
  using Self = UIFormLogic;
  b.Property("UIForm", &Self::GetUIForm).Property("Available", &Self::Available);
}

}  // namespace Framework
