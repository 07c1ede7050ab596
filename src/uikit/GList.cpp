/*
 * Fills a component with pooled items and places them along one axis. Items come from the pool,
 * which makes one when it has none idle, are added as children and go back through ReturnObject.
 * SetNumItems drives the whole cycle: trim, fill, arrange, render.
 */
#include "uikit/GList.h"

#include "uikit/UIObjectFactory.h"

#include "reflect/Callable.h"
#include "reflect/Variant.h"

namespace UIKit {

GList::GList() = default;

GList::~GList() {
  // The items go before the pool that might take them.
  RemoveChildren(0, -1, true);
}

GObject* GList::GetFromPool(const std::string& url) { return pool_.GetObject(url.empty() ? defaultItem : url); }

GObject* GList::AddItemFromPool(const std::string& url) {
  GObject* item = GetFromPool(url);
  if (item == nullptr) return nullptr;
  AddChild(item);
  Arrange();
  return item;
}

void GList::RemoveChildToPool(GObject* child) {
  // Only a direct child is accepted, so an object held by another parent stays where it is.
  if (child == nullptr || child->parent() != this) return;
  pool_.ReturnObject(child);
  Arrange();
}

void GList::RemoveChildToPoolAt(int index) { RemoveChildToPool(GetChildAt(index)); }

// Going from the last child leaves the other indices alone. The loop ends only because
// ReturnObject takes each child out of the list.
void GList::RemoveChildrenToPool() {
  while (numChildren() > 0) pool_.ReturnObject(GetChildAt(numChildren() - 1));
}

void GList::SetNumItems(int count) {
  if (count < 0) count = 0;
  while (numChildren() > count) pool_.ReturnObject(GetChildAt(numChildren() - 1));
  while (numChildren() < count) {
    GObject* item = GetFromPool();
    // With no item to add the count would never reach the target, so the loop has to stop here.
    if (item == nullptr) break;
    AddChild(item);
  }
  // Positions come from the sizes items have before the renderer sees them; a renderer that
  // resizes items needs another Arrange.
  Arrange();
  if (itemRenderer)
    for (int i = 0; i < numChildren(); ++i) itemRenderer(i, GetChildAt(i));
}

void GList::SetItemRenderer(std::shared_ptr<Reflect::Callable> function) {
  itemRenderer = nullptr;
  if (function)
    itemRenderer = [function](int index, GObject* item) {
      const Reflect::Variant args[] = {Reflect::Variant(index), Reflect::Variant::FromObject(item)};
      function->Call(args);
    };
}

// Every child takes room, hidden ones included. In a column with lineGap 5, heights 20 and 30 put
// the first three children at 0, 25 and 60.
void GList::Arrange() {
  float at = 0;
  for (int i = 0; i < numChildren(); ++i) {
    GObject* c = GetChildAt(i);
    if (vertical) {
      c->SetPosition(0, at);
      at += c->height() + lineGap;
    } else {
      c->SetPosition(at, 0);
      at += c->width() + lineGap;
    }
  }
}

void GList::Bind(Reflect::ClassBuilder<GList>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GList>(); })
      .Field("defaultItem", &GList::defaultItem)
      .Field("lineGap", &GList::lineGap)
      .Property("numItems", &GList::numItems, &GList::SetNumItems)
      .Method("GetFromPool", &GList::GetFromPool, {{"url", ""}})
      .Method("AddItemFromPool", &GList::AddItemFromPool, {{"url", ""}})
      .Method("RemoveChildToPool", &GList::RemoveChildToPool, {"child"})
      .Method("RemoveChildToPoolAt", &GList::RemoveChildToPoolAt, {"index"})
      .Method("RemoveChildrenToPool", &GList::RemoveChildrenToPool)
      .Method("SetItemRenderer", &GList::SetItemRenderer, {"renderer"});
}

}  // namespace UIKit
