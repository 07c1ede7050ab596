#pragma once

namespace Game::Runtime {

// The SDK component, its helpers and the Android bridge; fills ClientApp.SDK.
void RegisterSdkTypes();

}  // namespace Game::Runtime
