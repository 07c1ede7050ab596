#pragma once
// One resource of a version list: a file of the content, stored unpacked in a
// pack or the read-write folder and compressed on the server, with the figures
// that verify each form and the assets it holds.
#include <cstdint>
#include <string>
#include <vector>

namespace Framework {

struct ResourceInfo {
  std::string name;
  std::int64_t length = 0;
  std::int32_t hashCode = 0;
  std::int64_t zipLength = 0;
  std::int32_t zipHashCode = 0;
  std::vector<std::string> assetNames{};

  bool operator==(const ResourceInfo& other) const = default;
};

}  // namespace Framework
