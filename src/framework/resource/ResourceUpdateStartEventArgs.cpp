/*
 * Fills, empties and reflects the event for the start of an attempt, which ResourceUpdater also
 * fires when the part file is already complete and no download follows.
 */
#include "framework/resource/ResourceUpdateStartEventArgs.h"

namespace Framework {

// `retryCount` is the number of failures before this attempt: 0 for the first, 1 after one
// failure.
ResourceUpdateStartEventArgs& ResourceUpdateStartEventArgs::Fill(std::string name, std::string downloadPath,
                                                                 std::string downloadUri, std::int64_t currentLength,
                                                                 std::int64_t zipLength, int retryCount) {
  Name = std::move(name);
  DownloadPath = std::move(downloadPath);
  DownloadUri = std::move(downloadUri);
  CurrentLength = currentLength;
  ZipLength = zipLength;
  RetryCount = retryCount;
  return *this;
}

// Covers each field that Fill sets, so an object taken from the pool starts like a new one.
void ResourceUpdateStartEventArgs::Clear() {
  Name.clear();
  DownloadPath.clear();
  DownloadUri.clear();
  CurrentLength = 0;
  ZipLength = 0;
  RetryCount = 0;
}

void ResourceUpdateStartEventArgs::Bind(Reflect::ClassBuilder<ResourceUpdateStartEventArgs>& b) {
  using Self = ResourceUpdateStartEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("Name", &Self::Name)
      .ReadOnlyField("DownloadPath", &Self::DownloadPath)
      .ReadOnlyField("DownloadUri", &Self::DownloadUri)
      .ReadOnlyField("CurrentLength", &Self::CurrentLength)
      .ReadOnlyField("ZipLength", &Self::ZipLength)
      .ReadOnlyField("RetryCount", &Self::RetryCount);
}

}  // namespace Framework
