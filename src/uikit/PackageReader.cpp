/*
 * Turns a package's JSON bytes into a PackageDescription, or throws a PackageFormatError that
 * names the place of the first fault. The bytes become a Variant tree, which the Read functions
 * walk through Entry, a small view of one value that carries its package, item and field path.
 * Order matters: atlases are read before items, and inside a component controllers come before
 * children and children before transitions, since the later ones are checked against the earlier.
 * References between items are checked last, because an item may name one that stands further down
 * the list.
 */
#include "uikit/PackageReader.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>

#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/Variant.h"
#include "uikit/PackageFormatError.h"

namespace UIKit {
namespace {

using Reflect::Variant;
using Reflect::VariantKind;

// One entry of the description with the package, item and field it stands for.
class Entry {
 public:
  // Keeps pointers to the value and to the package name, so both must outlive the entry. Because
  // the name is not copied, a later change to that string shows in the messages of entries made
  // before it.
  Entry(const Variant& value, const std::string* package, std::string item, std::string field)
      : value_(&value), package_(package), item_(std::move(item)), field_(std::move(field)) {}

  // Empty item and field parts are left out of the message. Since it never returns, the readers
  // below can go on after a check as if it had passed, and Choice can end in it without a return
  // value.
  [[noreturn]] void Fail(const std::string& reason) const {
    std::string where = "UI package '" + *package_ + "'";
    if (!item_.empty()) where += ": item '" + item_ + "'";
    if (!field_.empty()) where += ": " + field_;
    throw PackageFormatError(where + ": " + reason);
  }

  // A nil value counts as absent. Optional fields test this and keep the description's default;
  // required ones skip the test and fail in their typed reader with the kind they expected.
  bool given() const { return !value_->IsNil(); }
  const Variant& value() const { return *value_; }
  // Clears the field path, so it starts again at the item: "children[2].src" instead of
  // "items[4].children[2].src".
  Entry InItem(std::string item) const { return Entry(*value_, package_, std::move(item), ""); }

  Entry operator[](const char* key) const {
    if (value_->Kind() != VariantKind::Map) Fail("object expected, got " + value_->KindName());
    // The path grows with each step: key "src" under "children[2]" gives "children[2].src", while
    // at the top it is the key alone.
    return Entry(value_->Get(key), package_, item_, field_.empty() ? key : field_ + "." + key);
  }
  std::size_t size() const { return list().size(); }
  // The index is not checked here; callers stay below size(), which itself fails when the value is
  // no list.
  Entry operator[](std::size_t i) const {
    return Entry(list()[i], package_, item_, field_ + "[" + std::to_string(i) + "]");
  }

  // Every key must be one of `known`, so a misspelt key never goes unnoticed.
  void Keys(std::initializer_list<const char*> known) const {
    if (value_->Kind() != VariantKind::Map) Fail("object expected, got " + value_->KindName());
    // Catches a key that occurs twice in the map, where a lookup by key would yield one value and
    // hide the other.
    std::set<std::string> seen;
    for (const auto& [key, v] : value_->AsMap()) {
      bool ok = false;
      for (const char* k : known) ok = ok || key == k;
      // Built by hand because the fault must point at this very pair, and a lookup by a doubled
      // key could find the other one.
      std::string at = field_.empty() ? key : field_ + "." + key;
      if (!ok) Entry(v, package_, item_, at).Fail("unknown key");
      if (!seen.insert(key).second) Entry(v, package_, item_, at).Fail("key given twice");
    }
  }

  const Reflect::VariantList& list() const {
    if (value_->Kind() != VariantKind::List) Fail("list expected, got " + value_->KindName());
    return value_->AsList();
  }
  std::string String() const {
    if (value_->Kind() != VariantKind::String) Fail("string expected, got " + value_->KindName());
    return value_->AsString();
  }
  std::string NonEmpty() const {
    std::string s = String();
    if (s.empty()) Fail("must not be empty");
    return s;
  }
  bool Bool() const {
    if (value_->Kind() != VariantKind::Bool) Fail("boolean expected, got " + value_->KindName());
    return value_->AsBool();
  }
  // Takes both number kinds. The finiteness test is needed beside the limit because a NaN compares
  // false with everything and would pass the limit alone.
  double Number() const {
    if (value_->Kind() != VariantKind::Int && value_->Kind() != VariantKind::Float)
      Fail("number expected, got " + value_->KindName());
    double d = value_->AsFloat();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) Fail("number out of range");
    return d;
  }
  // Both bounds are included and are compared in double before narrowing: 1.0000000001 fails a
  // limit of 1, although as a float it would round to 1.
  float Float(double lo = -1e9, double hi = 1e9) const {
    double d = Number();
    if (d < lo || d > hi) Fail("must lie in " + Format(lo) + ".." + Format(hi));
    return static_cast<float>(d);
  }
  int Int(int lo, int hi) const {
    if (value_->Kind() != VariantKind::Int) Fail("integer expected, got " + value_->KindName());
    // Compared in 64 bits before the cast, so 4294967297 is refused instead of wrapping round to
    // 1.
    std::int64_t i = value_->AsInt();
    if (i < lo || i > hi) Fail("must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(i);
  }
  // The list must have exactly `count` entries. Each is read through its own entry, so a bad third
  // number of "rect" is reported as "rect[2]".
  std::vector<float> Numbers(std::size_t count, double lo = -1e9, double hi = 1e9) const {
    if (size() != count) Fail(std::to_string(count) + " numbers expected, got " + std::to_string(size()));
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back((*this)[i].Float(lo, hi));
    return out;
  }
  Engine::Vector2 Vector(double lo = -1e9, double hi = 1e9) const {
    std::vector<float> n = Numbers(2, lo, hi);
    return {n[0], n[1]};
  }
  // Two hex digits make one channel, and alpha is 1 when left out: "#ff8000" gives 1, 128/255
  // (about 0.502), 0 and 1.
  Engine::Color Color() const {
    std::string s = String();
    // Reads s[at] and s[at + 1] without a bounds check, so it may be called only after the length
    // test below.
    auto hex = [&](std::size_t at) {
      int v = 0;
      for (std::size_t k = at; k < at + 2; ++k) {
        char c = s[k];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) Fail("colour \"#rrggbb\" or \"#rrggbbaa\" expected");
        v = v * 16 + d;
      }
      return static_cast<float>(v) / 255.0f;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail("colour \"#rrggbb\" or \"#rrggbbaa\" expected");
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  }
  // Compares exactly, upper and lower case included. The names passed over are gathered on the
  // way, so when nothing matches the message can list every choice.
  template <class E>
  E Choice(std::initializer_list<std::pair<const char*, E>> choices) const {
    std::string s = String();
    std::string names;
    for (const auto& [name, value] : choices) {
      if (s == name) return value;
      names += std::string(names.empty() ? "" : ", ") + name;
    }
    Fail("one of " + names + " expected, got \"" + s + "\"");
  }

 private:
  // Shortens the six decimals of to_string for messages: 0.500000 becomes 0.5 and 16384.000000
  // becomes 16384. Stripping stops at the point, so the zeros of a whole number such as 100 stay.
  static std::string Format(double d) {
    std::string s = std::to_string(d);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const Variant* value_;
  const std::string* package_;
  std::string item_, field_;
};

// The largest value for each number of a component's or child's size, an image's rectangle and its
// scale9 grid.
constexpr double kMaxSize = 16384;

// Reads one child on its own; absent optional fields keep the defaults of ChildDesc. The allowed
// keys are the same for every child type. What needs the surroundings is checked later: the
// controller and its pages in ReadComponent, the items named by src and defaultItem in
// CheckReferences.
ChildDesc ReadChild(const Entry& e) {
  e.Keys({"type", "name", "xy", "size", "pivot", "anchor", "scale", "alpha", "visible", "touchable", "draggable",
          "sortingOrder", "src", "color", "visibleOn", "text", "font", "fontSize", "strokeWidth", "strokeColor",
          "letterSpacing", "align", "autoSize", "ubb", "url", "defaultItem", "layout", "lineGap", "numItems", "value",
          "max"});
  ChildDesc c;
  c.type = e["type"].Choice<ObjectType>({{"image", ObjectType::Image},
                                         {"graph", ObjectType::Graph},
                                         {"text", ObjectType::Text},
                                         {"loader", ObjectType::Loader},
                                         {"component", ObjectType::Component},
                                         {"list", ObjectType::List}});
  c.name = e["name"].NonEmpty();
  if (e["xy"].given()) c.xy = e["xy"].Vector();
  // Left unset when absent, which differs from a given size of 0 by 0.
  if (e["size"].given()) c.size = e["size"].Vector(0, kMaxSize);
  if (e["pivot"].given()) c.pivot = e["pivot"].Vector(-10, 10);
  if (e["anchor"].given()) c.pivotAsAnchor = e["anchor"].Bool();
  if (e["scale"].given()) c.scale = e["scale"].Vector(-1000, 1000);
  if (e["alpha"].given()) c.alpha = e["alpha"].Float(0, 1);
  if (e["visible"].given()) c.visible = e["visible"].Bool();
  if (e["touchable"].given()) c.touchable = e["touchable"].Bool();
  if (e["draggable"].given()) c.draggable = e["draggable"].Bool();
  if (e["sortingOrder"].given()) c.sortingOrder = e["sortingOrder"].Int(-1000000, 1000000);
  if (e["src"].given()) c.src = e["src"].NonEmpty();
  // Only a missing src gets here, as a given but empty one has already failed in NonEmpty.
  if ((c.type == ObjectType::Image || c.type == ObjectType::Component) && c.src.empty())
    e["src"].Fail("required for " + std::string(c.type == ObjectType::Image ? "an image" : "a component"));
  if (e["color"].given()) c.color = e["color"].Color();
  if (Entry gear = e["visibleOn"]; gear.given()) {
    gear.Keys({"controller", "pages"});
    c.gearController = gear["controller"].NonEmpty();
    // The pages are required once visibleOn is given, since size() fails on a nil value. Whether
    // the controller has each page is not known yet, so 1000 is just a first limit.
    Entry pages = gear["pages"];
    for (std::size_t i = 0; i < pages.size(); ++i) c.gearPages.push_back(pages[i].Int(0, 1000));
  }
  // An empty text is allowed and stays distinct from no text, because the field is optional.
  if (e["text"].given()) c.text = e["text"].String();
  if (e["font"].given()) c.font = e["font"].String();
  if (e["fontSize"].given()) c.fontSize = e["fontSize"].Int(1, 512);
  if (e["strokeWidth"].given()) c.strokeWidth = e["strokeWidth"].Float(0, 16);
  if (e["strokeColor"].given()) c.strokeColor = e["strokeColor"].Color();
  if (e["letterSpacing"].given()) c.letterSpacing = e["letterSpacing"].Float(-100, 100);
  if (e["align"].given())
    c.align = e["align"].Choice<Engine::TextAlignment>({{"left", Engine::TextAlignment::Left},
                                                        {"center", Engine::TextAlignment::Center},
                                                        {"right", Engine::TextAlignment::Right}});
  if (e["autoSize"].given())
    c.autoSize = e["autoSize"].Choice<AutoSizeType>(
        {{"none", AutoSizeType::None}, {"both", AutoSizeType::Both}, {"height", AutoSizeType::Height}});
  if (e["ubb"].given()) c.ubb = e["ubb"].Bool();
  if (e["url"].given()) c.url = e["url"].String();
  if (e["defaultItem"].given()) c.defaultItem = e["defaultItem"].String();
  if (e["layout"].given()) c.vertical = e["layout"].Choice<bool>({{"column", true}, {"row", false}});
  if (e["lineGap"].given()) c.lineGap = e["lineGap"].Float(-1000, 1000);
  if (e["numItems"].given()) c.numItems = e["numItems"].Int(0, 1000);
  if (e["value"].given()) c.value = e["value"].Number();
  if (e["max"].given()) c.max = e["max"].Number();
  return c;
}

// Reads one step of a transition. The property must be read before "from" and "to", as it decides
// the form these take; both are required.
Transition::Item ReadTransitionItem(const Entry& e) {
  e.Keys({"target", "property", "time", "duration", "from", "to", "ease"});
  Transition::Item item;
  if (e["target"].given()) item.target = e["target"].String();
  item.property = e["property"].Choice<Transition::Property>({{"xy", Transition::Property::XY},
                                                              {"scale", Transition::Property::Scale},
                                                              {"alpha", Transition::Property::Alpha},
                                                              {"visible", Transition::Property::Visible}});
  if (e["time"].given()) item.time = e["time"].Float(0, 3600);
  if (e["duration"].given()) item.duration = e["duration"].Float(0, 3600);
  bool scalar = item.property == Transition::Property::Alpha || item.property == Transition::Property::Visible;
  // Every value is stored as a Vector2: xy and scale take two numbers, alpha one number from 0 to
  // 1, visible a boolean. A "visible" step from true to false is kept as {1, 0} to {0, 0}, with
  // only x in use.
  auto value = [&](const Entry& v) -> Engine::Vector2 {
    if (!scalar) return v.Vector();
    if (item.property == Transition::Property::Visible) return {v.Bool() ? 1.0f : 0.0f, 0};
    return {v.Float(0, 1), 0};
  };
  item.from = value(e["from"]);
  item.to = value(e["to"]);
  if (e["ease"].given())
    item.ease = e["ease"].Choice<EaseType>({{"linear", EaseType::Linear},
                                            {"quadOut", EaseType::QuadOut},
                                            {"quadIn", EaseType::QuadIn},
                                            {"quadInOut", EaseType::QuadInOut}});
  return item;
}

// Fills in the component's part of an item whose name, id and keys ReadItem has already dealt
// with. Names must be unique among the controllers, among the children and among the transitions,
// but a child and a controller may share one.
void ReadComponent(const Entry& e, ItemDesc& item) {
  item.size = e["size"].Vector(0, kMaxSize);
  if (e["extension"].given())
    item.kind = e["extension"].Choice<ComponentKind>({{"button", ComponentKind::Button},
                                                      {"progressBar", ComponentKind::ProgressBar},
                                                      {"label", ComponentKind::Label},
                                                      {"window", ComponentKind::Window}});
  if (e["opaque"].given()) item.opaque = e["opaque"].Bool();
  if (e["sound"].given()) item.sound = e["sound"].String();
  if (e["min"].given()) item.min = e["min"].Number();
  if (e["max"].given()) item.max = e["max"].Number();
  if (e["value"].given()) item.value = e["value"].Number();
  std::set<std::string> names;
  if (Entry list = e["controllers"]; list.given())
    for (std::size_t i = 0; i < list.size(); ++i) {
      Entry c = list[i];
      c.Keys({"name", "pages", "selected"});
      ControllerDesc d;
      d.name = c["name"].NonEmpty();
      if (!names.insert(d.name).second) c["name"].Fail("controller \"" + d.name + "\" given twice");
      Entry pages = c["pages"];
      // With at least one page the default selection 0 is valid, and the range for "selected"
      // below is not empty: three pages allow 0 to 2.
      if (pages.size() == 0) pages.Fail("a controller needs a page");
      for (std::size_t p = 0; p < pages.size(); ++p) d.pages.push_back(pages[p].String());
      if (c["selected"].given()) d.selected = c["selected"].Int(0, static_cast<int>(d.pages.size()) - 1);
      item.controllers.push_back(std::move(d));
    }
  std::set<std::string> children;
  if (Entry list = e["children"]; list.given())
    for (std::size_t i = 0; i < list.size(); ++i) {
      ChildDesc c = ReadChild(list[i]);
      if (!children.insert(c.name).second) list[i]["name"].Fail("child \"" + c.name + "\" given twice");
      if (!c.gearController.empty()) {
        // Points into item.controllers, which stays valid because that list is complete and no
        // longer grows while children are read.
        const ControllerDesc* found = nullptr;
        for (const ControllerDesc& d : item.controllers)
          if (d.name == c.gearController) found = &d;
        if (found == nullptr) list[i]["visibleOn"]["controller"].Fail("no controller \"" + c.gearController + "\"");
        // Page numbers count from 0, so with two pages 1 passes and 2 fails. gearPages keeps the
        // order of the JSON list, so p also leads to the faulty entry there.
        for (std::size_t p = 0; p < c.gearPages.size(); ++p)
          if (c.gearPages[p] >= static_cast<int>(found->pages.size()))
            list[i]["visibleOn"]["pages"][p].Fail("controller \"" + found->name + "\" has no page " +
                                                  std::to_string(c.gearPages[p]));
      }
      // Moved only after the checks, whose messages still use the child's name and controller.
      item.children.push_back(std::move(c));
    }
  std::set<std::string> transitions;
  if (Entry list = e["transitions"]; list.given())
    for (std::size_t i = 0; i < list.size(); ++i) {
      Entry t = list[i];
      t.Keys({"name", "items"});
      TransitionDesc d;
      d.name = t["name"].NonEmpty();
      if (!transitions.insert(d.name).second) t["name"].Fail("transition \"" + d.name + "\" given twice");
      Entry items = t["items"];
      for (std::size_t k = 0; k < items.size(); ++k) {
        Transition::Item ti = ReadTransitionItem(items[k]);
        // An empty target is accepted without a lookup. Any other must be in `children`, which by
        // now holds every child of this component.
        if (!ti.target.empty() && !children.contains(ti.target))
          items[k]["target"].Fail("no child \"" + ti.target + "\"");
        d.items.push_back(std::move(ti));
      }
      item.transitions.push_back(std::move(d));
    }
}

// Reads one item. `atlases` must already hold all the package's atlas ids, since an image naming
// another one fails.
ItemDesc ReadItem(const Entry& e, const std::set<std::string>& atlases) {
  ItemDesc item;
  // The name first, so every later fault names the item.
  if (e.value().Kind() == VariantKind::Map && e["name"].given()) item.name = e["name"].NonEmpty();
  // From here on faults carry the item's name; without a name they keep the position, such as
  // "items[3]".
  Entry in = item.name.empty() ? e : e.InItem(item.name);
  // For an entry that is no map the lookup itself fails first, with "object expected"; "required"
  // is for a map without a name.
  if (item.name.empty()) e["name"].Fail("required");
  item.type = in["type"].Choice<ItemType>({{"image", ItemType::Image},
                                           {"component", ItemType::Component},
                                           {"sound", ItemType::Sound},
                                           {"font", ItemType::Font}});
  // The allowed keys depend on the type, which is why the type is read first: "rect" is fine on an
  // image but an unknown key on a sound.
  switch (item.type) {
    case ItemType::Image:
      in.Keys({"id", "name", "type", "atlas", "rect", "scale9"});
      break;
    case ItemType::Component:
      in.Keys({"id", "name", "type", "size", "extension", "opaque", "controllers", "children", "transitions", "sound",
               "min", "max", "value"});
      break;
    case ItemType::Sound:
    case ItemType::Font:
      in.Keys({"id", "name", "type", "file"});
      break;
  }
  item.id = in["id"].NonEmpty();
  if (item.type == ItemType::Image) {
    item.atlas = in["atlas"].NonEmpty();
    if (!atlases.contains(item.atlas)) in["atlas"].Fail("no atlas \"" + item.atlas + "\"");
    std::vector<float> r = in["rect"].Numbers(4, 0, kMaxSize);
    // The four numbers are x, y, width and height. Numbers lets 0 through, which is fine for a
    // position but not for a size.
    if (r[2] <= 0 || r[3] <= 0) in["rect"].Fail("an image needs a width and a height");
    item.rect = {r[0], r[1], r[2], r[3]};
    if (in["scale9"].given()) {
      std::vector<float> g = in["scale9"].Numbers(4, 0, kMaxSize);
      // The middle cell may touch the image's edge but not cross it: in an image 30 wide, x 10
      // with width 20 passes and width 25 fails.
      if (g[0] + g[2] > r[2] || g[1] + g[3] > r[3]) in["scale9"].Fail("the grid lies outside the image");
      item.scale9 = Engine::Rect{g[0], g[1], g[2], g[3]};
    }
  } else if (item.type == ItemType::Component) {
    ReadComponent(in, item);
  } else {
    item.file = in["file"].NonEmpty();
  }
  return item;
}

// A child's src names an item of this package (or another's, by URL).
void CheckReferences(const Entry& root, const PackageDescription& d) {
  // Looks up by id, not by name. Ids are unique by the time this runs, so the first match is the
  // only one.
  auto find = [&](const std::string& id) -> const ItemDesc* {
    for (const ItemDesc& i : d.items)
      if (i.id == id) return &i;
    return nullptr;
  };
  Entry items = root["items"];
  for (std::size_t i = 0; i < d.items.size(); ++i) {
    const ItemDesc& item = d.items[i];
    // Read adds one item for each entry in order, so index i means the same item in the tree and
    // in the description. The tree is used again only to give faults their path.
    Entry children = items[i].InItem(item.name)["children"];
    for (std::size_t c = 0; c < item.children.size(); ++c) {
      const ChildDesc& child = item.children[c];
      auto check = [&](const std::string& ref, const char* key, ItemType wanted) {
        if (ref.empty() || ref.rfind("ui://", 0) == 0) return;
        const ItemDesc* target = find(ref);
        if (target == nullptr) children[c][key].Fail("no item \"" + ref + "\"");
        if (target->type != wanted)
          children[c][key].Fail("item \"" + ref + "\" is no " + (wanted == ItemType::Image ? "image" : "component"));
      };
      // A loader's src must be an image like an image child's; for every other child type a src
      // within the package must name a component.
      bool image = child.type == ObjectType::Image || child.type == ObjectType::Loader;
      check(child.src, "src", image ? ItemType::Image : ItemType::Component);
      check(child.defaultItem, "defaultItem", ItemType::Component);
    }
    if (!item.sound.empty() && item.sound.rfind("ui://", 0) != 0 && find(item.sound) == nullptr)
      items[i].InItem(item.name)["sound"].Fail("no item \"" + item.sound + "\"");
  }
}

}  // namespace

// `packageName` serves only for messages until the description's own name is known; the result
// takes its name from the bytes. The returned description holds copies, so nothing in it depends
// on the tree.
PackageDescription PackageReader::Read(std::string_view bytes, const std::string& packageName) {
  Variant tree;
  try {
    tree = Reflect::Json::Parse(bytes);
  } catch (const Reflect::JsonError& e) {
    // Parse errors are thrown again as PackageFormatError, so the caller meets malformed JSON and
    // bad fields as the same type.
    throw PackageFormatError("UI package '" + packageName + "': " + e.what());
  }
  PackageDescription d;
  std::string name = packageName;
  // Holds the address of `name`, so the assignment just below reaches root and every entry made
  // from it.
  Entry root(tree, &name, "", "");
  // Tests kinds directly instead of using Entry, because a fault here would be thrown before the
  // better name is known. A wrong or empty "package" is simply passed over and then reported by
  // the strict reads that follow.
  if (tree.Kind() == VariantKind::Map && tree.Get("package").Kind() == VariantKind::String &&
      !tree.Get("package").AsString().empty())
    name = tree.Get("package").AsString();
  root.Keys({"package", "id", "atlases", "items"});
  d.name = root["package"].NonEmpty();
  d.id = root["id"].NonEmpty();
  // The list may be absent, in which case no image item can pass its atlas check.
  std::set<std::string> atlases;
  if (Entry list = root["atlases"]; list.given())
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].Keys({"id", "file"});
      AtlasDesc a{list[i]["id"].NonEmpty(), list[i]["file"].NonEmpty()};
      if (!atlases.insert(a.id).second) list[i]["id"].Fail("atlas \"" + a.id + "\" given twice");
      d.atlases.push_back(std::move(a));
    }
  std::set<std::string> ids, names;
  // Unlike "atlases" this list is required: a missing one fails in size(), while an empty one
  // gives a package without items.
  Entry items = root["items"];
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemDesc item = ReadItem(items[i], atlases);
    Entry in = items[i].InItem(item.name);
    // Ids and names are kept unique separately: references inside the package go by id, while an
    // item's URL is made from its name.
    if (!ids.insert(item.id).second) in["id"].Fail("id \"" + item.id + "\" given twice");
    if (!names.insert(item.name).second) in["name"].Fail("name given twice");
    d.items.push_back(std::move(item));
  }
  CheckReferences(root, d);
  return d;
}

}  // namespace UIKit
