/*
 * Carries an opened form and its open time to listeners; Fill sets the fields and returns the same
 * object, and Clear empties them.
 */
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include "framework/ui/UIForm.h"

namespace Framework {

// The form is held by a handle, so this can be null once the form is destroyed.
UIForm* OpenUIFormSuccessEventArgs::GetUIForm() const { return uiForm_.Get(); }

OpenUIFormSuccessEventArgs& OpenUIFormSuccessEventArgs::Fill(UIForm* uiForm, float duration,
                                                             const std::any& userData) {
  uiForm_ = uiForm;
  Duration = duration;
  UserData = userData;
  return *this;
}

void OpenUIFormSuccessEventArgs::Clear() {
  uiForm_ = nullptr;
  Duration = 0;
  UserData.reset();
}

void OpenUIFormSuccessEventArgs::Bind(Reflect::ClassBuilder<OpenUIFormSuccessEventArgs>& b) {
  using Self = OpenUIFormSuccessEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .Property("UIForm", &Self::GetUIForm)
      .ReadOnlyField("Duration", &Self::Duration)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
