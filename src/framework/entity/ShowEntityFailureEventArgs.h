#pragma once
// An entity could not be shown: its id, logic type, asset and group, why, and
// the show's user data.
#include <any>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class ShowEntityFailureEventArgs : public GameEventArgs {
  REFLECT_CLASS(ShowEntityFailureEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<ShowEntityFailureEventArgs>(); }
  int Id() const override { return EventId(); }

  int EntityId = 0;
  std::string EntityLogicType;
  std::string EntityAssetName;
  std::string EntityGroupName;
  std::string ErrorMessage;
  std::any UserData;

  ShowEntityFailureEventArgs& Fill(int entityId, const std::string& entityLogicType, const std::string& entityAssetName,
                                   const std::string& entityGroupName, const std::string& errorMessage,
                                   const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ShowEntityFailureEventArgs>& b);
};

}  // namespace Framework
