/*
 * Tells event listeners that one resource is in place, in a reusable object that Fill sets and
 * Clear empties.
 */
#pragma once
// A resource was downloaded, verified and stored at DownloadPath: Length bytes
// unpacked from ZipLength.
#include <cstdint>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class ResourceUpdateSuccessEventArgs : public GameEventArgs {
  REFLECT_CLASS(ResourceUpdateSuccessEventArgs, GameEventArgs)
 public:
  static int EventId() { return IdOf<ResourceUpdateSuccessEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string Name;
  // The file's final place, not the part file that the download wrote.
  std::string DownloadPath;
  std::string DownloadUri;
  // ResourceUpdater takes both lengths from the version list entry, not from the file on disk.
  std::int64_t Length = 0;
  std::int64_t ZipLength = 0;

  ResourceUpdateSuccessEventArgs& Fill(std::string name, std::string downloadPath, std::string downloadUri,
                                       std::int64_t length, std::int64_t zipLength);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ResourceUpdateSuccessEventArgs>& b);
};

}  // namespace Framework
