#pragma once
// The UI subsystem's list of registered types: form logic and its open user
// data, packages, the form events, the open and close operations and the
// toolkit extensions; the package manager also takes its application-root
// slot, as does the framework's UI component. Calling it again does nothing.
namespace Game::Runtime {

void RegisterUITypes();

}  // namespace Game::Runtime
