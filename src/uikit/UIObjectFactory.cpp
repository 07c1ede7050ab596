/*
 * Builds a tree of UI objects from a package item's description. Create calls build, which makes a
 * component and calls buildChild for each described child; a nested component leads back to build
 * one level deeper. Within a component the order matters: controllers exist before the children
 * whose gears name them, and pages are applied once the children are in place. Finished objects
 * are handed to the stage as loose, and children are then added to their parent. Faults in the
 * description are thrown as PackageFormatError.
 */
#include "uikit/UIObjectFactory.h"

#include "uikit/Controller.h"
#include "uikit/GButton.h"
#include "uikit/GComponent.h"
#include "uikit/GGraph.h"
#include "uikit/GImage.h"
#include "uikit/GList.h"
#include "uikit/GLoader.h"
#include "uikit/GProgressBar.h"
#include "uikit/GTextField.h"
#include "uikit/PackageFormatError.h"
#include "uikit/PackageItem.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"
#include "uikit/Window.h"

namespace UIKit {
namespace {

// The message leads from package to field, as in: UI package 'Main': item 'Panel':
// children[2].src: no image "bg".
[[noreturn]] void fail(const PackageItem& item, const std::string& field, const std::string& reason) {
  throw PackageFormatError("UI package '" + item.owner()->name() + "': item '" + item.name() + "': " + field + ": " + reason);
}

const PackageItem* resolve(const PackageItem& owner, const std::string& ref) {
  if (ref.rfind("ui://", 0) == 0) return UIPackage::GetItemByURL(ref);
  return owner.owner()->GetItem(ref);
}

std::unique_ptr<GObject> build(const PackageItem& item, int depth);

std::unique_ptr<GComponent> newComponent(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Button: return std::make_unique<GButton>();
    case ComponentKind::ProgressBar: return std::make_unique<GProgressBar>();
    case ComponentKind::Window: return std::make_unique<Window>();
    // Labels have no class of their own here and share the plain component made below the switch.
    case ComponentKind::Label:
    case ComponentKind::Component: break;
  }
  return std::make_unique<GComponent>();
}

// Makes one child and sets its own properties. What depends on the parent, such as gears, is left
// to build, which runs that part after AddChild. The index serves to name the child in error
// messages.
std::unique_ptr<GObject> buildChild(const PackageItem& owner, std::size_t index, int depth) {
  const ChildDesc& c = owner.desc().children[index];
  std::string field = "children[" + std::to_string(index) + "]";
  std::unique_ptr<GObject> o;
  switch (c.type) {
    case ObjectType::Image: {
      const PackageItem* src = resolve(owner, c.src);
      if (src == nullptr || src->type() != ItemType::Image) fail(owner, field + ".src", "no image \"" + c.src + "\"");
      auto image = std::make_unique<GImage>();
      image->SetItem(*src);
      image->color = c.color;
      o = std::move(image);
      break;
    }
    case ObjectType::Graph: {
      auto graph = std::make_unique<GGraph>();
      graph->color = c.color;
      o = std::move(graph);
      break;
    }
    case ObjectType::Text: {
      auto text = std::make_unique<GTextField>();
      TextFormat f;
      f.font = c.font;
      f.size = c.fontSize;
      f.color = c.color;
      f.strokeWidth = c.strokeWidth;
      f.strokeColor = c.strokeColor;
      f.letterSpacing = c.letterSpacing;
      f.align = c.align;
      // Text gets its size ahead of the auto-size mode and the content. The shared code below
      // skips text, so the described size is not set again afterwards.
      if (c.size) text->SetSize(c.size->x, c.size->y);
      text->SetAutoSize(c.autoSize);
      text->SetUBBEnabled(c.ubb);
      text->SetTextFormat(f);
      text->SetText(c.text.value_or(""));
      o = std::move(text);
      break;
    }
    case ObjectType::Loader: {
      auto loader = std::make_unique<GLoader>();
      loader->color = c.color;
      std::string url = c.url;
      // A src reference takes precedence over the description's url, which is used when src is
      // empty.
      if (!c.src.empty()) {
        const PackageItem* src = resolve(owner, c.src);
        if (src == nullptr) fail(owner, field + ".src", "no image \"" + c.src + "\"");
        url = src->url();
      }
      loader->SetURL(url);
      o = std::move(loader);
      break;
    }
    case ObjectType::List: {
      auto list = std::make_unique<GList>();
      list->vertical = c.vertical;
      list->lineGap = c.lineGap;
      if (!c.defaultItem.empty()) {
        const PackageItem* item = resolve(owner, c.defaultItem);
        if (item == nullptr) fail(owner, field + ".defaultItem", "no component \"" + c.defaultItem + "\"");
        // The reference is stored as the item's full URL, so it no longer depends on which package
        // named it.
        list->defaultItem = item->url();
      }
      o = std::move(list);
      break;
    }
    case ObjectType::Component: {
      const PackageItem* src = resolve(owner, c.src);
      if (src == nullptr || src->type() != ItemType::Component)
        fail(owner, field + ".src", "no component \"" + c.src + "\"");
      // The type check above matters: build returns null for items that are neither image nor
      // component, and o is dereferenced below.
      o = build(*src, depth + 1);
      break;
    }
  }
  o->name = c.name;
  // A nested component without a size in the child description keeps the design size that build
  // gave it.
  if (c.size && c.type != ObjectType::Text) o->SetSize(c.size->x, c.size->y);
  o->SetPivot(c.pivot.x, c.pivot.y, c.pivotAsAnchor);
  o->SetPosition(c.xy.x, c.xy.y);
  o->SetScale(c.scale.x, c.scale.y);
  o->SetAlpha(c.alpha);
  o->SetVisible(c.visible);
  o->SetTouchable(c.touchable);
  o->SetDraggable(c.draggable);
  o->SetSortingOrder(c.sortingOrder);
  // An absent text leaves the nested component's own; an empty one that is present is still set.
  if (c.text && c.type == ObjectType::Component) o->SetText(*c.text);
  return o;
}

std::unique_ptr<GObject> build(const PackageItem& item, int depth) {
  // The outermost item has depth 0, so depths 0 to 32 are built and 33 throws. This turns a
  // component that contains itself into an error instead of endless recursion.
  if (depth > UIObjectFactory::kMaxDepth)
    fail(item, "children", "components nest deeper than " + std::to_string(UIObjectFactory::kMaxDepth) +
                               " (a component that holds itself?)");
  if (item.type() == ItemType::Image) {
    auto image = std::make_unique<GImage>();
    image->SetItem(item);
    image->name = item.name();
    return image;
  }
  // Other item types can't be built; Create passes the null on to its caller.
  if (item.type() != ItemType::Component) return nullptr;
  const ItemDesc& d = item.desc();
  std::unique_ptr<GComponent> com = newComponent(d.kind);
  com->name = item.name();
  com->SetResourceURL(item.url());
  com->SetSize(d.size.x, d.size.y);
  com->opaque = d.opaque;
  if (auto* button = dynamic_cast<GButton*>(com.get())) button->sound = d.sound.empty() || d.sound.rfind("ui://", 0) == 0
                                                                            ? d.sound
                                                                            : resolve(item, d.sound)->url();
  // Controllers go in first because the gears in the child loop look them up by name.
  for (const ControllerDesc& c : d.controllers) com->AddController(c.name, c.pages);
  for (std::size_t i = 0; i < d.children.size(); ++i) {
    std::unique_ptr<GObject> child = buildChild(item, i, depth);
    // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The stage
    // owns the child until AddChild gives it a parent.
    GObject* raw = child.get();
    Stage::inst().AdoptLoose(std::move(child));
    com->AddChild(raw);
    const ChildDesc& c = d.children[i];
    if (!c.gearController.empty()) raw->SetVisibleOn(com->GetController(c.gearController), c.gearPages);
    // Either value may be given alone; the missing one keeps what the bar already has, for example
    // from its own Setup in the nested build. The maximum is set before the value.
    if (auto* bar = dynamic_cast<GProgressBar*>(raw); bar != nullptr && (c.value || c.max))
      bar->SetMax(c.max.value_or(bar->max())), bar->SetValue(c.value.value_or(bar->value()));
    // The items are made from defaultItem, which buildChild has already set.
    if (auto* list = dynamic_cast<GList*>(raw); list != nullptr && c.numItems > 0) list->SetNumItems(c.numItems);
  }
  // This runs after the child loop so that the children and their gears exist when the
  // controller's page is applied. Controllers were added in description order, so index i names
  // the same one in both lists.
  for (std::size_t i = 0; i < d.controllers.size(); ++i) {
    Controller* c = com->GetControllerAt(static_cast<int>(i));
    com->ApplyController(c);
    if (d.controllers[i].selected != 0) c->SetSelectedIndex(d.controllers[i].selected);
  }
  for (const TransitionDesc& t : d.transitions) {
    Transition* transition = com->AddTransition(t.name);
    for (const Transition::Item& i : t.items) transition->AddItem(i);
  }
  // This sets up the component itself when its kind is a progress bar, unlike the loop above,
  // which adjusts bars among its children.
  if (auto* bar = dynamic_cast<GProgressBar*>(com.get())) bar->Setup(d.min, d.max, d.value);
  return com;
}

}  // namespace

GObject* UIObjectFactory::Create(const PackageItem& item) {
  std::unique_ptr<GObject> o = build(item, 0);
  if (!o) return nullptr;
  // The caller gets a plain pointer and no ownership; the stage holds the object until it is added
  // to a parent.
  GObject* raw = o.get();
  Stage::inst().AdoptLoose(std::move(o));
  return raw;
}

}  // namespace UIKit
