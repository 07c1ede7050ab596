#pragma once
// A boolean or number crossing a call without a Variant. Which member is set
// follows the declared type: Bool in `b`; Int32, Int64 and Enum in `i`; Float
// and Double in `f`.
#include <cstdint>

namespace Reflect {

union ScalarValue {
  std::int64_t i;
  double f;
  bool b;
};

}  // namespace Reflect
