/*
 * Gathers facts about the machine from Linux's /proc, /sys and /etc files into one record. The
 * first call to a getter or setter builds the whole record, and later calls use the stored values
 * without reading the files again. A setter therefore replaces a value that was already detected,
 * and the change lasts until the next set.
 */
#include "engine/device/SystemInfo.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <fmt/format.h>

namespace Engine {
namespace {

// A file that is missing or cannot be read gives an empty string, which callers take as unknown.
std::string firstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// The number after "key:" on the first line of `file` that starts with `key`.
std::optional<double> numberAfter(const char* file, std::string_view key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key)) continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    double n;
    // Skips leading blanks and stops at the unit, so "MemTotal:  2048000 kB" gives 2048000.
    if (value >> n) return n;
  }
  return std::nullopt;
}

// The basis is the starting value, so different ones give different digests of the same text. The
// product wraps at 64 bits, as unsigned arithmetic does.
std::uint64_t fnv1a(std::string_view text, std::uint64_t basis) {
  std::uint64_t h = basis;
  // Unsigned, so that bytes from 0x80 up are not sign-extended into the high bits.
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string machineIdentity() {
  std::string id = firstLine("/etc/machine-id");
  if (id.empty()) id = firstLine("/var/lib/dbus/machine-id");
  if (id.empty()) {
    char host[256] = {};
    // One byte less than the buffer, so the last zero stays and ends the string even if the name
    // is cut.
    gethostname(host, sizeof host - 1);
    id = host;
  }
  // Two differently seeded digests, so that the id has the usual 32 hex digits.
  return fmt::format("{:016x}{:016x}", fnv1a(id, 0xcbf29ce484222325ull), fnv1a(id, 0x84222325cbf29ce4ull));
}

struct Info {
  std::string deviceId = machineIdentity();
  // /proc/meminfo counts in kB: 2048000 / 1024 gives 2000 megabytes. An unreadable value becomes
  // 0.
  int memory = static_cast<int>(numberAfter("/proc/meminfo", "MemTotal").value_or(0) / 1024);
  int graphicsMemory = 1024;
  int frequency = static_cast<int>(numberAfter("/proc/cpuinfo", "cpu MHz").value_or(0));
  // hardware_concurrency may return 0 when it cannot tell; the count is then 1.
  int processors = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string model = [] {
    std::string m = firstLine("/sys/devices/virtual/dmi/id/product_name");
    return m.empty() ? std::string("PC") : m;
  }();
};

Info& info() {
  static Info i;
  return i;
}

}  // namespace

const std::string& SystemInfo::deviceUniqueIdentifier() { return info().deviceId; }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { info().deviceId = std::move(id); }
int SystemInfo::systemMemorySize() { return info().memory; }
void SystemInfo::SetSystemMemorySize(int megabytes) { info().memory = megabytes; }
int SystemInfo::graphicsMemorySize() { return info().graphicsMemory; }
void SystemInfo::SetGraphicsMemorySize(int megabytes) { info().graphicsMemory = megabytes; }
int SystemInfo::processorFrequency() { return info().frequency; }
void SystemInfo::SetProcessorFrequency(int mhz) { info().frequency = mhz; }
int SystemInfo::processorCount() { return info().processors; }
void SystemInfo::SetProcessorCount(int count) { info().processors = count; }
const std::string& SystemInfo::deviceModel() { return info().model; }
void SystemInfo::SetDeviceModel(std::string model) { info().model = std::move(model); }

void SystemInfo::Bind(Reflect::ClassBuilder<SystemInfo>& b) {
  b.StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
      .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
      .StaticProperty("graphicsMemorySize", &SystemInfo::graphicsMemorySize)
      .StaticProperty("processorFrequency", &SystemInfo::processorFrequency)
      .StaticProperty("processorCount", &SystemInfo::processorCount)
      .StaticProperty("deviceModel", &SystemInfo::deviceModel);
}

}  // namespace Engine
