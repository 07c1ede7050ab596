#include "UiPackageCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/files/AtomicFile.h"
#include "engine/files/SafePath.h"
#include "engine/graphics/Texture2D.h"
#include "reflect/Json.h"
#include "reflect/JsonError.h"
#include "reflect/Variant.h"
#include "uikit/PackageReader.h"

namespace GameTool {
namespace {

using Reflect::Variant;
using Reflect::VariantKind;
using Reflect::VariantList;
using Reflect::VariantMap;

constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;

[[noreturn]] void fail(const std::string& where, const std::string& reason) { throw std::runtime_error(where + ": " + reason); }

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path.string(), "cannot read the file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Image {
  std::string name;
  std::unique_ptr<Engine::Texture2D> texture;
  int x = 0, y = 0;  // in the atlas, from its top-left corner
};

// Shelves, tallest images first; the atlas is as high as the shelves need.
std::unique_ptr<Engine::Texture2D> pack(std::vector<Image>& images) {
  std::vector<Image*> order;
  for (Image& i : images) order.push_back(&i);
  std::stable_sort(order.begin(), order.end(), [](Image* a, Image* b) { return a->texture->height() > b->texture->height(); });
  int x = 0, y = 0, shelf = 0, width = 1;
  for (Image* i : order) {
    int w = i->texture->width(), h = i->texture->height();
    if (w > kAtlasWidth) fail(i->name + ".png", "wider than the atlas's " + std::to_string(kAtlasWidth) + " pixels");
    if (x + w > kAtlasWidth) x = 0, y += shelf + kPadding, shelf = 0;
    i->x = x;
    i->y = y;
    x += w + kPadding;
    shelf = std::max(shelf, h);
    width = std::max(width, i->x + w);
  }
  int height = std::max(1, y + shelf);
  auto atlas = std::make_unique<Engine::Texture2D>(width, height);
  std::vector<Engine::Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Engine::Color{0, 0, 0, 0});
  for (const Image& i : images) {
    const Engine::Texture2D& t = *i.texture;
    for (int row = 0; row < t.height(); ++row)
      for (int col = 0; col < t.width(); ++col) {
        // Texels run bottom row first.
        int ax = i.x + col, ay = height - 1 - (i.y + row);
        pixels[static_cast<std::size_t>(ay) * static_cast<std::size_t>(width) + static_cast<std::size_t>(ax)] =
            t.GetPixel(col, t.height() - 1 - row);
      }
  }
  atlas->SetPixels(pixels);
  return atlas;
}

const Variant& member(const Variant& map, const char* key) { return map.Get(key); }

Variant replace(const Variant& map, const std::string& key, Variant value) {
  VariantMap out = map.AsMap();
  for (auto& [k, v] : out)
    if (k == key) {
      v = std::move(value);
      return Variant(std::move(out));
    }
  out.emplace_back(key, std::move(value));
  return Variant(std::move(out));
}

}  // namespace

std::filesystem::path BuildUiPackage(const std::filesystem::path& source, const std::filesystem::path& out) {
  std::filesystem::path layoutPath = source / "layout.json";
  std::string where = layoutPath.string();
  Variant layout;
  try {
    layout = Reflect::Json::Parse(readFile(layoutPath));
  } catch (const Reflect::JsonError& e) {
    fail(where, e.what());
  }
  if (layout.Kind() != VariantKind::Map) fail(where, "an object expected");
  for (const auto& [key, v] : layout.AsMap())
    if (key != "package" && key != "id" && key != "scale9" && key != "items") fail(where, key + ": unknown key");
  if (member(layout, "package").Kind() != VariantKind::String) fail(where, "package: a name expected");
  std::string package = member(layout, "package").AsString();
  if (package.empty() || !Engine::SafePath::IsSafe(package) || package.find('/') != std::string::npos)
    fail(where, "package: \"" + Engine::SafePath::Shown(package) + "\" cannot name files");

  std::vector<Image> images;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string png = readFile(file);
    auto texture = std::make_unique<Engine::Texture2D>();
    if (!texture->LoadImage(Reflect::Bytes(png.begin(), png.end()))) fail(file.string(), "not a PNG image");
    images.push_back({file.stem().string(), std::move(texture)});
  }
  std::string atlasFile = package + "_atlas0.png";
  std::unique_ptr<Engine::Texture2D> atlas = images.empty() ? nullptr : pack(images);

  // Items by name: the images, then the layout's own items.
  std::map<std::string, std::string> ids;
  VariantList items;
  const Variant& grids = member(layout, "scale9");
  for (const Image& i : images) {
    std::string id = "img_" + i.name;
    ids[i.name] = id;
    VariantMap item{{"id", Variant(id)}, {"name", Variant(i.name)}, {"type", Variant("image")}, {"atlas", Variant("atlas0")},
                    {"rect", Variant(VariantList{Variant(i.x), Variant(i.y), Variant(i.texture->width()), Variant(i.texture->height())})}};
    if (grids.Kind() == VariantKind::Map && !grids.Get(i.name).IsNil()) item.emplace_back("scale9", grids.Get(i.name));
    items.emplace_back(std::move(item));
  }
  const Variant& given = member(layout, "items");
  if (given.Kind() != VariantKind::List) fail(where, "items: a list expected");
  for (std::size_t i = 0; i < given.AsList().size(); ++i) {
    const Variant& item = given.AsList()[i];
    std::string at = where + ": items[" + std::to_string(i) + "]";
    if (item.Kind() != VariantKind::Map || item.Get("name").Kind() != VariantKind::String) fail(at, "an item with a name expected");
    std::string name = item.Get("name").AsString();
    if (ids.contains(name)) fail(at, "name \"" + name + "\" is taken (by an image?)");
    ids[name] = item.Get("id").Kind() == VariantKind::String ? item.Get("id").AsString() : "com_" + name;
  }
  auto idOf = [&](const Variant& ref, const std::string& at) -> Variant {
    if (ref.Kind() != VariantKind::String || ref.AsString().rfind("ui://", 0) == 0) return ref;
    auto it = ids.find(ref.AsString());
    if (it == ids.end()) fail(at, "no item named \"" + ref.AsString() + "\"");
    return Variant(it->second);
  };
  for (std::size_t i = 0; i < given.AsList().size(); ++i) {
    Variant item = given.AsList()[i];
    std::string at = where + ": items[" + std::to_string(i) + "]";
    item = replace(item, "id", Variant(ids[item.Get("name").AsString()]));
    if (!item.Get("sound").IsNil()) item = replace(item, "sound", idOf(item.Get("sound"), at + ".sound"));
    if (item.Get("children").Kind() == VariantKind::List) {
      VariantList children;
      for (std::size_t c = 0; c < item.Get("children").AsList().size(); ++c) {
        Variant child = item.Get("children").AsList()[c];
        std::string cat = at + ".children[" + std::to_string(c) + "]";
        if (child.Kind() == VariantKind::Map) {
          if (!child.Get("src").IsNil()) child = replace(child, "src", idOf(child.Get("src"), cat + ".src"));
          if (!child.Get("defaultItem").IsNil())
            child = replace(child, "defaultItem", idOf(child.Get("defaultItem"), cat + ".defaultItem"));
        }
        children.push_back(std::move(child));
      }
      item = replace(item, "children", Variant(std::move(children)));
    }
    items.push_back(std::move(item));
  }

  VariantMap description{{"package", Variant(package)},
                         {"id", member(layout, "id").IsNil() ? Variant(package) : member(layout, "id")}};
  if (atlas) description.emplace_back("atlases", Variant(VariantList{Variant(VariantMap{{"id", Variant("atlas0")}, {"file", Variant(atlasFile)}})}));
  description.emplace_back("items", Variant(std::move(items)));
  std::string text = Reflect::Json::Write(Variant(std::move(description)), true);
  // What the client would refuse is refused here, naming the layout.
  try {
    UIKit::PackageReader::Read(text, package);
  } catch (const std::exception& e) {
    fail(where, e.what());
  }
  std::filesystem::create_directories(out);
  if (atlas) Engine::AtomicFile::Write(out / atlasFile, atlas->EncodeToPNG());
  std::filesystem::path descriptionPath = out / (package + "_fui.bytes");
  Engine::AtomicFile::Write(descriptionPath, std::string_view(text));
  return descriptionPath;
}

void AddUiPackageCommand(CLI::App& app, Action& action) {
  auto source = std::make_shared<std::string>();
  auto out = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("ui-package", "build a UI package from a folder of images and its layout.json");
  command->add_option("SRC", *source, "folder of PNG images and layout.json")->required();
  command->add_option("OUT", *out, "folder the package is written to")->required();
  command->callback([&action, source, out] {
    action = [source, out] {
      std::cout << "wrote " << BuildUiPackage(*source, *out).string() << '\n';
      return 0;
    };
  });
}

}  // namespace GameTool
