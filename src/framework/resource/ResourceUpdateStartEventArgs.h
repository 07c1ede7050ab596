#pragma once
// A resource download begins (again after a failure: RetryCount says how often it
// failed so far). CurrentLength is what a resumed download already has.
#include <cstdint>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class ResourceUpdateStartEventArgs : public GameEventArgs {
  REFLECT_CLASS(ResourceUpdateStartEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<ResourceUpdateStartEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string Name;
  std::string DownloadPath;
  std::string DownloadUri;
  std::int64_t CurrentLength = 0;
  std::int64_t ZipLength = 0;
  int RetryCount = 0;

  ResourceUpdateStartEventArgs& Fill(std::string name, std::string downloadPath, std::string downloadUri,
                                     std::int64_t currentLength, std::int64_t zipLength, int retryCount);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ResourceUpdateStartEventArgs>& b);
};

}  // namespace Framework
