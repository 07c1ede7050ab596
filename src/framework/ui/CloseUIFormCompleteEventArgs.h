#pragma once
// A UI form was closed (and went back to the pool): the serial id it had, its
// asset name, its group and the close's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class UIGroup;

class CloseUIFormCompleteEventArgs : public GameEventArgs {
  REFLECT_CLASS(CloseUIFormCompleteEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<CloseUIFormCompleteEventArgs>(); }
  int Id() const override { return EventId(); }

  int SerialId = 0;
  std::string UIFormAssetName;
  UIGroup* GetUIGroup() const;
  std::any UserData;

  CloseUIFormCompleteEventArgs& Fill(int serialId, const std::string& uiFormAssetName, UIGroup* uiGroup,
                                     const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<CloseUIFormCompleteEventArgs>& b);

 private:
  Reflect::Handle<UIGroup> uiGroup_;
};

}  // namespace Framework
