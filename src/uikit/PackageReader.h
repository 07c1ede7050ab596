#pragma once
// Reads and checks a package description: unknown keys, wrong kinds, missing
// or repeated names, references to items, atlases, controllers, pages and
// children that do not exist. Throws PackageFormatError naming the package
// (`packageName` when the description names none), the item and the field.
#include <string>
#include <string_view>

#include "uikit/PackageDescription.h"

namespace UIKit {

class PackageReader {
 public:
  static PackageDescription Read(std::string_view bytes, const std::string& packageName);
};

}  // namespace UIKit
