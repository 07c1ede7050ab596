#pragma once
// A component that lays its children out in a column or a row and reuses
// them: items removed to the pool come back from it before new ones are made
// from the default item (or a URL).
#include <functional>
#include <memory>
#include <string>

#include "uikit/GComponent.h"
#include "uikit/GObjectPool.h"

namespace Reflect {
class Callable;
}

namespace UIKit {

class GList : public GComponent {
  REFLECT_CLASS(GList, GComponent)
 public:
  GList();
  ~GList() override;

  std::string defaultItem;
  bool vertical = true;
  float lineGap = 0;
  // Called for each item numItems shows, with its index and the item.
  std::function<void(int index, GObject* item)> itemRenderer;

  GObjectPool& itemPool() { return pool_; }
  // Empty URL: the default item.
  GObject* GetFromPool(const std::string& url = "");
  GObject* AddItemFromPool(const std::string& url = "");
  void RemoveChildToPool(GObject* child);
  void RemoveChildToPoolAt(int index);
  void RemoveChildrenToPool();
  int numItems() const { return numChildren(); }
  // Adds or pools items until there are `count`, then renders each.
  void SetNumItems(int count);
  void SetItemRenderer(std::shared_ptr<Reflect::Callable> function);
  // Places the children one after another.
  void Arrange();

  static void Bind(Reflect::ClassBuilder<GList>& b);

 private:
  GObjectPool pool_;
};

}  // namespace UIKit
