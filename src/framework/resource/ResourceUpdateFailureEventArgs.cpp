/*
 * Fills, empties and reflects the event that reports one failed attempt, whether the download or
 * the check after it failed.
 */
#include "framework/resource/ResourceUpdateFailureEventArgs.h"

namespace Framework {

// ResourceUpdater counts the failure before it calls this, so with a total of 3 the events carry
// 1, 2 and 3, and 3 means no further attempt.
ResourceUpdateFailureEventArgs& ResourceUpdateFailureEventArgs::Fill(std::string name, std::string downloadUri,
                                                                     int retryCount, int totalRetryCount,
                                                                     std::string errorMessage) {
  Name = std::move(name);
  DownloadUri = std::move(downloadUri);
  RetryCount = retryCount;
  TotalRetryCount = totalRetryCount;
  ErrorMessage = std::move(errorMessage);
  return *this;
}

void ResourceUpdateFailureEventArgs::Clear() {
  Name.clear();
  DownloadUri.clear();
  RetryCount = 0;
  TotalRetryCount = 0;
  ErrorMessage.clear();
}

// Reflection gets the fields read-only under these strings; renaming a C++ member does not rename
// them.
void ResourceUpdateFailureEventArgs::Bind(Reflect::ClassBuilder<ResourceUpdateFailureEventArgs>& b) {
  using Self = ResourceUpdateFailureEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("Name", &Self::Name)
      .ReadOnlyField("DownloadUri", &Self::DownloadUri)
      .ReadOnlyField("RetryCount", &Self::RetryCount)
      .ReadOnlyField("TotalRetryCount", &Self::TotalRetryCount)
      .ReadOnlyField("ErrorMessage", &Self::ErrorMessage);
}

}  // namespace Framework
