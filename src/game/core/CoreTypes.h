#pragma once
// The application core's list of registered types: asset paths, the small
// helpers, the localization records and the framework helpers of this program.
// Registers the framework's types first: the helpers derive from them.
// Calling it again does nothing.
namespace Game::Runtime {

void RegisterCoreTypes();

}  // namespace Game::Runtime
