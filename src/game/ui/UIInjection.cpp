/*
 * Registers UIInjection with the script reflection: its three fields, an empty constructor and one
 * that takes all three values in the order of declaration.
 */
#include "game/ui/UIInjection.h"

namespace Game::Runtime {

void UIInjection::Bind(Reflect::ClassBuilder<UIInjection>& b) {
  using Self = UIInjection;
  b.Field("WindowName", &Self::WindowName)
      .Field("ComponentName", &Self::ComponentName)
      .Field("injections", &Self::injections)
      .Constructor<>()
      .Constructor<std::string, std::string, std::vector<Reflect::Ref<Injection>>>(
          {"WindowName", "ComponentName", "injections"});
}

}  // namespace Game::Runtime
