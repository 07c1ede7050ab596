// The persistent settings file (GameFrameworkSetting.json) as the client
// loads it at start: any content loads, or is set aside as "<file>.corrupt"
// with the settings starting empty; what loaded saves and loads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/setting/SettingManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  const std::filesystem::path file = folder / "GameFrameworkSetting.json";
  std::filesystem::remove(std::filesystem::path(file).concat(".corrupt"));
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  Framework::SettingManager settings(file);
  if (!settings.Load()) {
    // Set aside, and the settings start empty.
    if (settings.Count() != 0 || std::filesystem::exists(file)) std::abort();
    return 0;
  }
  const std::vector<std::string> names = settings.GetAllSettingNames();
  settings.SetBool("fuzz", true);
  if (!settings.Save()) std::abort();
  Framework::SettingManager again(file);
  if (!again.Load() || again.Count() != settings.Count()) std::abort();
  for (const std::string& name : names)
    if (!again.HasSetting(name)) std::abort();
  return 0;
}
