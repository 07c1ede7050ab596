#include "game/script/ScriptTypes.h"

#include "game/script/CryptUtility.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

void RegisterScriptTypes() { Reflect::Registry::Register<CryptUtility>("Game.Runtime", "CryptUtility"); }

}  // namespace Game::Runtime
