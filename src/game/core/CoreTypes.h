#pragma once
// The application core's list of registered types: asset paths, the small
// helpers, the localization records and the framework helpers of this program;
// and the application root's slots of the framework's components. Calling it
// again does nothing.
namespace Game::Runtime {

void RegisterCoreTypes();

}  // namespace Game::Runtime
