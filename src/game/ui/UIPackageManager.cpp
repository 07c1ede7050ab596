/*
 * Counts the uses of each toolkit package by name, so that several forms can share one loaded
 * copy. Native callers and scripts both end up in AddPackage, the script path after wrapping its
 * callback as a resource loader. Each add needs a matching RemovePackage, since the count alone
 * decides when the toolkit drops the package.
 */
#include "game/ui/UIPackageManager.h"

#include "reflect/Callable.h"
#include "reflect/Variant.h"
#include "uikit/PackageItem.h"
#include "uikit/UIConfig.h"

namespace Game::Runtime {

UIPackageManager::~UIPackageManager() = default;

UIKit::UIPackage* UIPackageManager::AddPackage(const Reflect::Bytes& dese, const std::string& PackageName,
                                               UIKit::UIPackage::ResourceLoader loadResource) {
  if (auto it = packagePool_.find(PackageName); it != packagePool_.end()) {
    ++it->second.refcount;
    return it->second.package;
  }
  UIKit::UIPackage* package = UIKit::UIPackage::AddPackage(dese, PackageName, std::move(loadResource));
  packagePool_.emplace(PackageName, RefPackage{package, 1});
  return package;
}

UIKit::UIPackage* UIPackageManager::AddPackageFromScript(const Reflect::Bytes& dese, const std::string& PackageName,
                                                         std::shared_ptr<Reflect::Callable> loadResource) {
  UIKit::UIPackage::ResourceLoader load;
  // Without a callback the loader stays empty. The lambda captures the shared pointer by value,
  // which keeps the script callback alive as long as the loader.
  if (loadResource)
    load = [loadResource](const std::string& name, const std::string& extension) -> Engine::Object* {
      const Reflect::Variant args[] = {Reflect::Variant(name), Reflect::Variant(extension)};
      // A result that is not an Engine::Object becomes null through the cast.
      return dynamic_cast<Engine::Object*>(loadResource->Call(args).AsObject());
    };
  return AddPackage(dese, PackageName, std::move(load));
}

void UIPackageManager::RemovePackage(const std::string& PackageName) {
  auto it = packagePool_.find(PackageName);
  if (it == packagePool_.end()) return;
  // After two adds the count is 2: the first removal lowers it to 1 and returns here, the second
  // reaches 0 and goes on to unload.
  if (--it->second.refcount > 0) return;
  // The id, not the name: another package may have been added under that name since.
  if (it->second.package != nullptr) UIKit::UIPackage::RemovePackage(it->second.package->id());
  packagePool_.erase(it);
}

void UIPackageManager::SetButtonSound(const std::string& url) {
  UIKit::PackageItem* item = UIKit::UIPackage::GetItemByURL(url);
  // Any other URL clears the setting instead of keeping the previous sound.
  UIKit::UIConfig::buttonSound = item != nullptr && item->type() == UIKit::ItemType::Sound ? url : std::string();
}

int UIPackageManager::RefCount(const std::string& PackageName) const {
  auto it = packagePool_.find(PackageName);
  return it == packagePool_.end() ? 0 : it->second.refcount;
}

void UIPackageManager::OnDestroy() {
  // Removes each package once, whatever its count, so uses still outstanding do not keep it
  // loaded.
  for (auto& [name, ref] : packagePool_)
    if (ref.package != nullptr) UIKit::UIPackage::RemovePackage(ref.package->id());
  packagePool_.clear();
}

// Forgets the entries without touching the toolkit; an OnDestroy that runs afterwards finds an
// empty pool and removes nothing.
void UIPackageManager::OnApplicationQuit() { packagePool_.clear(); }

void UIPackageManager::Bind(Reflect::ClassBuilder<UIPackageManager>& b) {
  using Self = UIPackageManager;
  // Scripts see the callback version under the plain name and may leave out loadResource, which
  // then defaults to null.
  b.Method("AddPackage", &Self::AddPackageFromScript, {"dese", "PackageName", {"loadResource", nullptr}})
      .Method("RemovePackage", &Self::RemovePackage, {"PackageName"})
      .Method("SetButtonSound", &Self::SetButtonSound, {"url"})
      .Method("RefCount", &Self::RefCount, {"PackageName"});
}

}  // namespace Game::Runtime
