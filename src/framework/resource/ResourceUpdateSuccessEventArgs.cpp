/*
 * Fills, empties and reflects the event that ends a resource's update well; ResourceUpdater fires
 * it after its stored hook and before the run can complete.
 */
#include "framework/resource/ResourceUpdateSuccessEventArgs.h"

namespace Framework {

// `length` counts unpacked bytes and comes before the compressed `zipLength`; both have the same
// type, so a swap would compile.
ResourceUpdateSuccessEventArgs& ResourceUpdateSuccessEventArgs::Fill(std::string name, std::string downloadPath,
                                                                     std::string downloadUri, std::int64_t length,
                                                                     std::int64_t zipLength) {
  Name = std::move(name);
  DownloadPath = std::move(downloadPath);
  DownloadUri = std::move(downloadUri);
  Length = length;
  ZipLength = zipLength;
  return *this;
}

void ResourceUpdateSuccessEventArgs::Clear() {
  Name.clear();
  DownloadPath.clear();
  DownloadUri.clear();
  Length = 0;
  ZipLength = 0;
}

// A new field stays invisible to reflection until it is added here.
void ResourceUpdateSuccessEventArgs::Bind(Reflect::ClassBuilder<ResourceUpdateSuccessEventArgs>& b) {
  using Self = ResourceUpdateSuccessEventArgs;
  b.StaticProperty("EventId", &Self::EventId)
      .ReadOnlyField("Name", &Self::Name)
      .ReadOnlyField("DownloadPath", &Self::DownloadPath)
      .ReadOnlyField("DownloadUri", &Self::DownloadUri)
      .ReadOnlyField("Length", &Self::Length)
      .ReadOnlyField("ZipLength", &Self::ZipLength);
}

}  // namespace Framework
