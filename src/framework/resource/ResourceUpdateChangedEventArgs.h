/*
 * Carries the progress of one resource's download to event listeners, in an object that Fill sets
 * and Clear empties for reuse.
 */
#pragma once
// More compressed bytes of a resource arrived: CurrentLength of ZipLength.
#include <cstdint>
#include <string>

#include "framework/event/GameEventArgs.h"

namespace Framework {

class ResourceUpdateChangedEventArgs : public GameEventArgs {
  REFLECT_CLASS(ResourceUpdateChangedEventArgs, GameEventArgs)
 public:
  // Gives without an object the id that Id gives through a base reference.
  static int EventId() { return IdOf<ResourceUpdateChangedEventArgs>(); }
  int Id() const override { return EventId(); }

  std::string Name;
  // ResourceUpdater passes the final place here, while the arriving bytes still go to the part
  // file.
  std::string DownloadPath;
  std::string DownloadUri;
  std::int64_t CurrentLength = 0;
  std::int64_t ZipLength = 0;

  ResourceUpdateChangedEventArgs& Fill(std::string name, std::string downloadPath, std::string downloadUri,
                                       std::int64_t currentLength, std::int64_t zipLength);
  void Clear() override;

  static void Bind(Reflect::ClassBuilder<ResourceUpdateChangedEventArgs>& b);
};

}  // namespace Framework
