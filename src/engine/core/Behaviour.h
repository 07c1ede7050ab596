#pragma once
// A component that can be switched on and off.
#include "engine/core/Component.h"

namespace Engine {

class Behaviour : public Component {
  REFLECT_CLASS(Behaviour, Component)
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  static void Bind(Reflect::ClassBuilder<Behaviour>& b);

 protected:
  virtual void EnabledChanged() {}

 private:
  bool enabled_ = true;
};

}  // namespace Engine
