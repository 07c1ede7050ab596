#pragma once
// The UI subsystem's list of registered types: the package manager, which also
// takes its application-root slot, the UI component's slot, and the form
// asset's package component. Calling it again does nothing.
namespace Game::Runtime {

void RegisterUITypes();

}  // namespace Game::Runtime
