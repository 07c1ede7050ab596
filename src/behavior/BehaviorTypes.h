#pragma once
// Registers the behavior layer: its classes, its shared-variable types and its
// task classes, and behavior assets (".asset") as a kind of built-in resource.
namespace Behavior {

void RegisterTypes();

}  // namespace Behavior
