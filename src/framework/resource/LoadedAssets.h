#pragma once
// The assets the resource component has loaded, each with the number of loads
// not yet matched by an unload. The component owns them: the last unload
// deletes the asset, and handles to it read null from then on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"

namespace Framework {

class LoadedAssets {
 public:
  // Takes one more use of a loaded asset; null when it is not loaded.
  Engine::Object* Use(std::string_view assetName);
  Engine::Object* Add(const std::string& assetName, std::unique_ptr<Engine::Object> asset);
  // False for an asset that is not loaded here.
  bool Release(const Engine::Object* asset);

 private:
  struct Entry {
    std::unique_ptr<Engine::Object> asset;
    int uses = 0;
  };
  std::map<std::string, Entry, std::less<>> assets_;
  std::unordered_map<const Engine::Object*, std::string> names_;
};

}  // namespace Framework
