/*
 * Fills, empties and reflects the progress event that ResourceUpdater fires while a download runs;
 * a new field needs a line in Fill, Clear and Bind alike.
 */
#include "framework/resource/ResourceUpdateChangedEventArgs.h"

namespace Framework {

// The two lengths share a type, as do the three strings, so swapped arguments still compile;
// callers must keep the order.
ResourceUpdateChangedEventArgs& ResourceUpdateChangedEventArgs::Fill(std::string name, std::string downloadPath,
                                                                     std::string downloadUri,
                                                                     std::int64_t currentLength,
                                                                     std::int64_t zipLength) {
  Name = std::move(name);
  DownloadPath = std::move(downloadPath);
  DownloadUri = std::move(downloadUri);
  CurrentLength = currentLength;
  ZipLength = zipLength;
  return *this;
}

// Puts back the initial values, so that a pooled object brings nothing of its last resource along.
void ResourceUpdateChangedEventArgs::Clear() {
  Name.clear();
  DownloadPath.clear();
  DownloadUri.clear();
  CurrentLength = 0;
  ZipLength = 0;
}

void ResourceUpdateChangedEventArgs::Bind(Reflect::ClassBuilder<ResourceUpdateChangedEventArgs>& b) {
  using Self = ResourceUpdateChangedEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("Name", &Self::Name)
      .ReadOnlyField("DownloadPath", &Self::DownloadPath)
      .ReadOnlyField("DownloadUri", &Self::DownloadUri)
      .ReadOnlyField("CurrentLength", &Self::CurrentLength)
      .ReadOnlyField("ZipLength", &Self::ZipLength);
}

}  // namespace Framework
