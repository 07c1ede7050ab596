#pragma once

namespace Reflect {

// Registers the registry's own script-visible types (namespace "Reflect"), the
// first step of start-up; calling it again does nothing.
void RegisterTypes();

}  // namespace Reflect
