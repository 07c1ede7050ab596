/*
 * Files idle objects under their resource URL and passes ownership between the stage and those
 * lists.
 */
#include "uikit/GObjectPool.h"

#include "uikit/GComponent.h"
#include "uikit/Stage.h"
#include "uikit/UIPackage.h"

namespace UIKit {

GObjectPool::GObjectPool() = default;

GObjectPool::~GObjectPool() = default;

GObject* GObjectPool::GetObject(const std::string& url) {
  auto it = idle_.find(url);
  // The last one returned goes out first. A list emptied earlier stays in the map, hence the
  // second test.
  if (it != idle_.end() && !it->second.empty()) {
    std::unique_ptr<GObject> o = std::move(it->second.back());
    it->second.pop_back();
    GObject* raw = o.get();
    Stage::inst().AdoptLoose(std::move(o));
    return raw;
  }
  return UIPackage::CreateObjectFromURL(url);
}

void GObjectPool::ReturnObject(GObject* object) {
  if (object == nullptr) return;
  // Without a URL there is no key to find it by again.
  if (object->resourceURL().empty()) {
    object->Dispose();
    return;
  }
  std::unique_ptr<GObject> owned = Stage::inst().Take(object);
  // No ownership was handed over, so there is nothing to keep.
  if (!owned) return;
  idle_[object->resourceURL()].push_back(std::move(owned));
}

int GObjectPool::count() const {
  int n = 0;
  for (const auto& [url, list] : idle_) n += static_cast<int>(list.size());
  return n;
}

void GObjectPool::Clear() { idle_.clear(); }

}  // namespace UIKit
