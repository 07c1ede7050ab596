#pragma once
// Slots with generations behind every handle. Main thread only: objects made and
// dropped on other threads never take a slot because they are never handled.
#include <cstddef>
#include <cstdint>

namespace Reflect {

class Object;

class ObjectTable {
 public:
  static std::uint32_t Acquire(Object* object);
  static void Release(std::uint32_t slot);
  static Object* Resolve(std::uint32_t slot, std::uint32_t generation);
  static std::uint32_t Generation(std::uint32_t slot);
  static std::size_t LiveCount();
  // How many targets have gone so far: while it stands still, every handle
  // that resolved before still resolves, so a per-frame check can skip them.
  static std::uint64_t ReleaseCount() { return releases_; }

 private:
  static inline std::uint64_t releases_ = 0;
};

}  // namespace Reflect
