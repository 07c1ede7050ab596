#pragma once
// A UI form could not be opened: its asset did not load or made no form. The
// serial id is the one the open returned.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class OpenUIFormFailureEventArgs : public GameEventArgs {
  REFLECT_CLASS(OpenUIFormFailureEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<OpenUIFormFailureEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string UIFormAssetName;
  std::string UIGroupName;
  bool PauseCoveredUIForm = false;
  std::string ErrorMessage;
  std::any UserData;

  OpenUIFormFailureEventArgs& Fill(int serialId, const std::string& uiFormAssetName, const std::string& uiGroupName,
                                   bool pauseCoveredUIForm, const std::string& errorMessage, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<OpenUIFormFailureEventArgs>& b);
};

}  // namespace Framework
