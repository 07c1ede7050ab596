#pragma once
// A UI package's description as read from its "…_fui" bytes (the format is
// in docs/formats.md, "UI packages"): the atlases, and the items with each
// component's children, controllers and transitions.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextAlignment.h"
#include "uikit/Transition.h"

namespace UIKit {

enum class ObjectType { Image, Graph, Text, Loader, Component, List };
enum class ItemType { Image, Component, Sound, Font };
enum class ComponentKind { Component, Button, ProgressBar, Label, Window };
enum class AutoSizeType { None, Both, Height };

struct ChildDesc {
  ObjectType type = ObjectType::Graph;
  std::string name;
  Engine::Vector2 xy{0, 0};
  std::optional<Engine::Vector2> size;  // the source item's size when absent
  Engine::Vector2 pivot{0, 0};
  bool pivotAsAnchor = false;
  Engine::Vector2 scale{1, 1};
  float alpha = 1;
  bool visible = true, touchable = true, draggable = false;
  int sortingOrder = 0;
  // An item id of this package or a "ui://package/item" URL.
  std::string src;
  Engine::Color color{1, 1, 1, 1};
  // Shown only on these pages of the controller.
  std::string gearController;
  std::vector<int> gearPages;
  // Texts, buttons' titles, labels.
  std::optional<std::string> text;
  std::string font;
  int fontSize = 0;
  float strokeWidth = 0;
  Engine::Color strokeColor{0, 0, 0, 1};
  float letterSpacing = 0;
  Engine::TextAlignment align = Engine::TextAlignment::Left;
  AutoSizeType autoSize = AutoSizeType::Both;
  bool ubb = false;
  // Loaders.
  std::string url;
  // Lists.
  std::string defaultItem;
  bool vertical = true;
  float lineGap = 0;
  int numItems = 0;
  // Progress bars.
  std::optional<double> value, max;
};

struct ControllerDesc {
  std::string name;
  std::vector<std::string> pages;
  int selected = 0;
};

struct TransitionDesc {
  std::string name;
  std::vector<Transition::Item> items;
};

struct ItemDesc {
  ItemType type = ItemType::Image;
  std::string id, name;
  // Images.
  std::string atlas;
  Engine::Rect rect;  // in the atlas, pixels from its top-left corner
  std::optional<Engine::Rect> scale9;  // the middle cell, in the image's pixels
  // Sounds and fonts: a file the resource loader gives.
  std::string file;
  // Components.
  Engine::Vector2 size{0, 0};
  ComponentKind kind = ComponentKind::Component;
  bool opaque = true;
  std::vector<ChildDesc> children;
  std::vector<ControllerDesc> controllers;
  std::vector<TransitionDesc> transitions;
  std::string sound;        // buttons: their click sound's URL ("" : the default)
  double min = 0, max = 100, value = 0;  // progress bars
};

struct AtlasDesc {
  std::string id, file;
};

struct PackageDescription {
  std::string name, id;
  std::vector<AtlasDesc> atlases;
  std::vector<ItemDesc> items;
};

}  // namespace UIKit
