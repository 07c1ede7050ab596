#pragma once
// Makes UI objects from package items: a component's children (nested
// components of this package or another, by URL), controllers with their
// selected pages, gears and transitions. New objects belong to the stage
// until added to a parent.
#include <memory>

#include "uikit/Stage.h"

namespace UIKit {

class GObject;
class PackageItem;

class UIObjectFactory {
 public:
  // Components nested deeper than this are a description fault (a component that holds itself).
  static constexpr int kMaxDepth = 32;

  // Throws PackageFormatError naming the package, the item and the child at fault.
  static GObject* Create(const PackageItem& item);

  template <class T>
  static T* New() {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Stage::inst().AdoptLoose(std::move(owned));
    return raw;
  }
};

}  // namespace UIKit
