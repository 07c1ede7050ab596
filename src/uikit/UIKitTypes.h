#pragma once

namespace UIKit {

// Registers the UI toolkit's classes, enumerations and records.
void RegisterTypes();

}  // namespace UIKit
