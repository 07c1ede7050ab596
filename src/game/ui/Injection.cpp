/*
 * Lets scripts read and write both names and construct a binding either empty or with the two
 * given.
 */
#include "game/ui/Injection.h"

namespace Game::Runtime {

void Injection::Bind(Reflect::ClassBuilder<Injection>& b) {
  using Self = Injection;
  b.Field("VariableName", &Self::VariableName)
      .Field("ComponentName", &Self::ComponentName)
      .Constructor<>()
      .Constructor<std::string, std::string>({"VariableName", "ComponentName"});
}

}  // namespace Game::Runtime
