#pragma once
// A package description that cannot be used; the message names the package,
// the item and the field: "UI package 'Loading': item 'Main': children[2].src: no item 'x9'".
#include <stdexcept>
#include <string>

namespace UIKit {

class PackageFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace UIKit
