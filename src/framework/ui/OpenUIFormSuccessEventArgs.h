#pragma once
// A UI form was opened: its form, the seconds since the open was asked for and
// the open's user data.
#include <any>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class UIForm;

class OpenUIFormSuccessEventArgs : public GameEventArgs {
  REFLECT_CLASS(OpenUIFormSuccessEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<OpenUIFormSuccessEventArgs>(); }
  int Id() const override { return EventId(); }

  UIForm* GetUIForm() const;
  float Duration = 0;
  std::any UserData;

  OpenUIFormSuccessEventArgs& Fill(UIForm* uiForm, float duration, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<OpenUIFormSuccessEventArgs>& b);

 private:
  Reflect::Handle<UIForm> uiForm_;
};

}  // namespace Framework
