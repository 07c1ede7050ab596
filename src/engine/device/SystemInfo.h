#pragma once
// What the device reports about itself. Read from this machine where Linux
// tells it; each value can be set (tests, the command line).
#include <string>

#include "reflect/ClassBuilder.h"

namespace Engine {

class SystemInfo {
 public:
  // Stable per machine: a digest of /etc/machine-id (or of the host name).
  static const std::string& deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);
  // Megabytes.
  static int systemMemorySize();
  static void SetSystemMemorySize(int megabytes);
  static int graphicsMemorySize();
  static void SetGraphicsMemorySize(int megabytes);
  // MHz; 0 when unknown.
  static int processorFrequency();
  static void SetProcessorFrequency(int mhz);
  static int processorCount();
  static void SetProcessorCount(int count);
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);

  static void Bind(Reflect::ClassBuilder<SystemInfo>& b);
};

}  // namespace Engine
