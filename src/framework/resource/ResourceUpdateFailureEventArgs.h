#pragma once
// A resource download or its verification failed for the RetryCount-th time;
// while RetryCount is below TotalRetryCount it is tried again.
#include <cstdint>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class ResourceUpdateFailureEventArgs : public GameEventArgs {
  REFLECT_CLASS(ResourceUpdateFailureEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<ResourceUpdateFailureEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string Name;
  std::string DownloadUri;
  int RetryCount = 0;
  int TotalRetryCount = 0;
  std::string ErrorMessage;

  ResourceUpdateFailureEventArgs& Fill(std::string name, std::string downloadUri, int retryCount, int totalRetryCount,
                                       std::string errorMessage);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ResourceUpdateFailureEventArgs>& b);
};

}  // namespace Framework
