/*
 * Owns loaded assets by name and counts their uses. A second map leads from an object's address
 * back to its name, so that Release needs only the pointer.
 */
#include "framework/resource/LoadedAssets.h"

namespace Framework {

Engine::Object* LoadedAssets::Use(std::string_view assetName) {
  auto it = assets_.find(assetName);
  if (it == assets_.end()) return nullptr;
  ++it->second.uses;
  return it->second.asset.get();
}

Engine::Object* LoadedAssets::Add(const std::string& assetName, std::unique_ptr<Engine::Object> asset) {
  Engine::Object* raw = asset.get();
  names_[raw] = assetName;
  // The caller of Add holds the first use and owes one Release for it.
  assets_[assetName] = Entry{std::move(asset), 1};
  return raw;
}

bool LoadedAssets::Release(const Engine::Object* asset) {
  auto name = names_.find(asset);
  if (name == names_.end()) return false;
  auto it = assets_.find(name->second);
  // The last release destroys the asset along with its entry.
  if (--it->second.uses == 0) {
    names_.erase(name);
    assets_.erase(it);
  }
  return true;
}

}  // namespace Framework
