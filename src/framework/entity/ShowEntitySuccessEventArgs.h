#pragma once
// An entity was shown: the entity, the seconds since the show was asked for
// and the show's user data.
#include <any>

#include "framework/event/GameEventArgs.h"
#include "reflect/Handle.h"

namespace Framework {

class Entity;

class ShowEntitySuccessEventArgs : public GameEventArgs {
  REFLECT_CLASS(ShowEntitySuccessEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<ShowEntitySuccessEventArgs>(); }
  int Id() const override { return EventId(); }

  Entity* GetEntity() const;
  float Duration = 0;
  std::any UserData;

  ShowEntitySuccessEventArgs& Fill(Entity* entity, float duration, const std::any& userData);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ShowEntitySuccessEventArgs>& b);

 private:
  Reflect::Handle<Entity> entity_;
};

}  // namespace Framework
