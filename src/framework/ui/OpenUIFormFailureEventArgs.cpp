/*
 * Carries the details of a failed open to its listeners. Fill copies in all the values and returns
 * the same object, so the event can be filled and passed on in one expression, and Clear puts each
 * field back to its initial value. Bind shows the fields to reflection as read-only.
 */
#include "framework/ui/OpenUIFormFailureEventArgs.h"

namespace Framework {

OpenUIFormFailureEventArgs& OpenUIFormFailureEventArgs::Fill(int serialId, const std::string& uiFormAssetName,
                                                             const std::string& uiGroupName, bool pauseCoveredUIForm,
                                                             const std::string& errorMessage,
                                                             const std::any& userData) {
  SerialId = serialId;
  UIFormAssetName = uiFormAssetName;
  UIGroupName = uiGroupName;
  PauseCoveredUIForm = pauseCoveredUIForm;
  ErrorMessage = errorMessage;
  UserData = userData;
  return *this;
}

// Empties the texts and the user data as well as the plain values, so nothing of the last failure
// remains when the object is filled again.
void OpenUIFormFailureEventArgs::Clear() {
  SerialId = 0;
  UIFormAssetName.clear();
  UIGroupName.clear();
  PauseCoveredUIForm = false;
  ErrorMessage.clear();
  UserData.reset();
}

void OpenUIFormFailureEventArgs::Bind(Reflect::ClassBuilder<OpenUIFormFailureEventArgs>& b) {
  using Self = OpenUIFormFailureEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("SerialId", &Self::SerialId)
      .ReadOnlyField("UIFormAssetName", &Self::UIFormAssetName)
      .ReadOnlyField("UIGroupName", &Self::UIGroupName)
      .ReadOnlyField("PauseCoveredUIForm", &Self::PauseCoveredUIForm)
      .ReadOnlyField("ErrorMessage", &Self::ErrorMessage)
      .ReadOnlyField("UserData", &Self::UserData);
}

}  // namespace Framework
