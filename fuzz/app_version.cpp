// Application versions as the version server offers them ("1.2.0" before the
// "|" of the update address): any bytes either make two to four numbers whose
// normalised text reads back as the same version, or are refused with
// std::invalid_argument.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/update/ProcedureUpdatableMode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Game::Runtime::ProcedureUpdatableMode;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<int> version = ProcedureUpdatableMode::ParseVersion(text);
    if (version.size() < 2 || version.size() > 4) std::abort();
    const std::vector<int> again =
        ProcedureUpdatableMode::ParseVersion(ProcedureUpdatableMode::NormalizedVersion(version));
    if (ProcedureUpdatableMode::CompareVersions(version, again) != 0) std::abort();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
