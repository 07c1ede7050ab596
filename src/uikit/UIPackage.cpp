#include "uikit/UIPackage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/files/SafePath.h"
#include "engine/graphics/Texture2D.h"
#include "engine/text/BitmapFont.h"
#include "reflect/Callable.h"
#include "reflect/Variant.h"
#include "uikit/FontManager.h"
#include "uikit/GObject.h"
#include "uikit/PackageFormatError.h"
#include "uikit/PackageItem.h"
#include "uikit/PackageReader.h"
#include "uikit/Stage.h"
#include "uikit/UIObjectFactory.h"

namespace UIKit {
namespace {

// Never destroyed at exit, like the stage: RemoveAllPackages frees them at the end of a run.
std::vector<std::unique_ptr<UIPackage>>& packages() {
  static auto* all = new std::vector<std::unique_ptr<UIPackage>>();
  return *all;
}

// What a folder package loads for itself and keeps while it lives.
struct FolderFiles {
  std::filesystem::path folder;
  std::vector<std::unique_ptr<Engine::Object>> loaded;
};

// Splits at the last dot and keeps the dot with the extension: "a.b.png" gives "a.b" and ".png". A
// name with no dot, or with its only dot in front, such as ".png", comes back whole with an empty
// extension.
std::pair<std::string, std::string> splitName(const std::string& file) {
  std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0) return {file, ""};
  return {file.substr(0, dot), file.substr(dot)};
}

bool readFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::string PackageItem::url() const { return "ui://" + owner_->name() + "/" + desc_.name; }

UIPackage::UIPackage(PackageDescription description, ResourceLoader loader)
    : description_(std::move(description)), loader_(std::move(loader)) {
  for (ItemDesc& d : description_.items) items_.push_back(std::make_unique<PackageItem>(this, std::move(d)));
  description_.items.clear();
  LoadAtlases();
}

UIPackage::~UIPackage() {
  // url() reads the owner's name, which is still there because members go only after this body.
  // They then go in reverse order: the items first, the loader and the textures it may hold after
  // them.
  for (const auto& item : items_)
    if (item->type() == ItemType::Font) FontManager::UnregisterFont(item->url());
}

void UIPackage::LoadAtlases() {
  auto fail = [&](const std::string& item, const std::string& reason) {
    throw PackageFormatError("UI package '" + name() + "': " + item + ": " + reason);
  };
  for (const AtlasDesc& atlas : description_.atlases) {
    auto [stem, extension] = splitName(atlas.file);
    // Without a loader every file counts as missing, so only a package with no atlases and no
    // fonts can be built that way.
    Engine::Object* loaded = loader_ ? loader_(stem, extension) : nullptr;
    auto* texture = dynamic_cast<Engine::Texture2D*>(loaded);
    if (texture == nullptr) fail("atlas '" + atlas.id + "'", "file: no texture \"" + atlas.file + "\"");
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    for (const auto& item : items_) {
      const ItemDesc& d = item->desc();
      if (d.type != ItemType::Image || d.atlas != atlas.id) continue;
      if (d.rect.xMax() > w || d.rect.yMax() > h)
        fail("item '" + d.name + "'", "rect: lies outside atlas \"" + atlas.file + "\" of " +
                                          std::to_string(texture->width()) + "x" + std::to_string(texture->height()));
      // The rect counts y down from the top, while texture coordinates count up from the bottom,
      // hence 1 - yMax / h. In a 100x200 atlas, x 10, y 20, width 30, height 40 becomes 0.1, 1 -
      // 60/200 = 0.7, 0.3 and 0.2.
      item->SetTexture(texture, {d.rect.x / w, 1 - d.rect.yMax() / h, d.rect.width / w, d.rect.height / h});
    }
  }
  for (const auto& item : items_) {
    if (item->type() != ItemType::Font) continue;
    auto [stem, extension] = splitName(item->desc().file);
    auto* font = dynamic_cast<Engine::Font*>(loader_ ? loader_(stem, extension) : nullptr);
    if (font == nullptr) fail("item '" + item->name() + "'", "file: no font \"" + item->desc().file + "\"");
    FontManager::RegisterFont(font, item->url());
  }
}

PackageItem* UIPackage::GetItem(const std::string& id) const {
  for (const auto& i : items_)
    if (i->id() == id) return i.get();
  return nullptr;
}

PackageItem* UIPackage::GetItemByName(const std::string& name) const {
  for (const auto& i : items_)
    if (i->name() == name) return i.get();
  return nullptr;
}

GObject* UIPackage::CreateObject(const std::string& name) {
  PackageItem* item = GetItemByName(name);
  if (item == nullptr) return nullptr;
  return UIObjectFactory::Create(*item);
}

UIPackage* UIPackage::AddPackage(const Reflect::Bytes& description, const std::string& name, ResourceLoader loader) {
  if (UIPackage* known = GetByName(name)) return known;
  std::string_view text(reinterpret_cast<const char*>(description.data()), description.size());
  PackageDescription d = PackageReader::Read(text, name);
  // The first check saves parsing when the package is already there. This one goes by the name in
  // the parsed description, which is the name the lookups use.
  if (UIPackage* known = GetByName(d.name)) return known;
  // GetById returns the first match, so a second package with the same id could not be reached by
  // it.
  if (GetById(d.id) != nullptr)
    throw PackageFormatError("UI package '" + d.name + "': id: \"" + d.id + "\" is another package's");
  Stage::ReleaseAtQuit();
  // The constructor runs before the list grows, so a package whose files fail to load throws from
  // here and never enters the list.
  packages().push_back(std::make_unique<UIPackage>(std::move(d), std::move(loader)));
  return packages().back().get();
}

UIPackage* UIPackage::AddPackageFromScript(const Reflect::Bytes& description, const std::string& name,
                                           std::shared_ptr<Reflect::Callable> loader) {
  ResourceLoader load;
  // The lambda holds the shared pointer by value, so the script function lives as long as the
  // package's loader does. With no function given, load stays empty and LoadAtlases sees no
  // loader.
  if (loader)
    load = [loader](const std::string& file, const std::string& extension) -> Engine::Object* {
      const Reflect::Variant args[] = {Reflect::Variant(file), Reflect::Variant(extension)};
      return dynamic_cast<Engine::Object*>(loader->Call(args).AsObject());
    };
  return AddPackage(description, name, std::move(load));
}

UIPackage* UIPackage::AddPackageFromFolder(const std::string& path) {
  std::filesystem::path base(path);
  std::string name = base.filename().string();
  if (UIPackage* known = GetByName(name)) return known;
  std::string bytes;
  std::filesystem::path descriptionPath = base;
  // += extends the last path element, so "out/Demo" becomes "out/Demo_fui.bytes"; /= would look
  // inside a folder called Demo.
  descriptionPath += "_fui.bytes";
  if (!readFile(descriptionPath, bytes))
    throw PackageFormatError("UI package '" + name + "': cannot read " + descriptionPath.string());
  // std::function needs a copyable callable, and a vector of unique_ptr is not copyable. Through
  // the shared pointer all copies of the loader use one FolderFiles, which goes when the last copy
  // does.
  auto files = std::make_shared<FolderFiles>();
  files->folder = base.parent_path();
  ResourceLoader load = [files, name](const std::string& stem, const std::string& extension) -> Engine::Object* {
    std::string file = stem + extension;
    // The name comes from the description, and joining an absolute path with / would drop the
    // folder, so the check has to come before the join.
    if (!Engine::SafePath::IsSafe(file))
      throw PackageFormatError("UI package '" + name + "': file " + Engine::SafePath::Shown(file) + ": " +
                               std::string(Engine::SafePath::Refusal(file)));
    std::filesystem::path at = files->folder / file;
    // Extensions are compared exactly; ".PNG" falls through to the final null, which LoadAtlases
    // reports as a missing texture.
    if (extension == ".png") {
      std::string png;
      if (!readFile(at, png)) return nullptr;
      auto texture = std::make_unique<Engine::Texture2D>();
      if (!texture->LoadImage(Reflect::Bytes(png.begin(), png.end()))) return nullptr;
      files->loaded.push_back(std::move(texture));
      return files->loaded.back().get();
    }
    if (extension == ".fnt" || extension == ".json") {
      // Turns a standard exception from the font loader into PackageFormatError, the type callers
      // are told to expect, with the package's name in front.
      try {
        files->loaded.push_back(Engine::BitmapFont::Load(at.string()));
      } catch (const std::exception& e) {
        throw PackageFormatError("UI package '" + name + "': " + e.what());
      }
      return files->loaded.back().get();
    }
    return nullptr;
  };
  Reflect::Bytes raw(bytes.begin(), bytes.end());
  UIPackage* package = AddPackage(raw, name, load);
  // The package keeps its files through its loader.
  return package;
}

void UIPackage::RemovePackage(const std::string& idOrName) {
  auto& all = packages();
  for (auto it = all.begin(); it != all.end(); ++it) {
    if ((*it)->id() != idOrName && (*it)->name() != idOrName) continue;
    all.erase(it);
    // erase has invalidated the iterator, so the loop must stop here. When one package's id equals
    // another's name, the one added first goes.
    return;
  }
}

void UIPackage::RemoveAllPackages() {
  packages().clear();
}

UIPackage* UIPackage::GetById(const std::string& id) {
  for (const auto& p : packages())
    if (p->id() == id) return p.get();
  return nullptr;
}

UIPackage* UIPackage::GetByName(const std::string& name) {
  for (const auto& p : packages())
    if (p->name() == name) return p.get();
  return nullptr;
}

std::vector<UIPackage*> UIPackage::GetPackages() {
  std::vector<UIPackage*> out;
  for (const auto& p : packages()) out.push_back(p.get());
  return out;
}

GObject* UIPackage::CreateObjectOf(const std::string& packageName, const std::string& itemName) {
  UIPackage* p = GetByName(packageName);
  return p != nullptr ? p->CreateObject(itemName) : nullptr;
}

PackageItem* UIPackage::GetItemByURL(const std::string& url) {
  if (url.rfind("ui://", 0) != 0) return nullptr;
  std::size_t slash = url.find('/', 5);
  if (slash == std::string::npos) return nullptr;
  UIPackage* p = GetByName(url.substr(5, slash - 5));
  // Names win over ids, for the package here and for the item below.
  if (p == nullptr) p = GetById(url.substr(5, slash - 5));
  if (p == nullptr) return nullptr;
  std::string item = url.substr(slash + 1);
  PackageItem* found = p->GetItemByName(item);
  return found != nullptr ? found : p->GetItem(item);
}

GObject* UIPackage::CreateObjectFromURL(const std::string& url) {
  PackageItem* item = GetItemByURL(url);
  return item != nullptr ? UIObjectFactory::Create(*item) : nullptr;
}

std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
  UIPackage* p = GetByName(packageName);
  PackageItem* item = p != nullptr ? p->GetItemByName(itemName) : nullptr;
  return item != nullptr ? item->url() : std::string();
}

void UIPackage::Bind(Reflect::ClassBuilder<UIPackage>& b) {
  b.Property("name", &UIPackage::name)
      .Property("id", &UIPackage::id)
      .Method("CreateObject", &UIPackage::CreateObject, {"name"})
      .StaticMethod("AddPackage", &UIPackage::AddPackageFromScript, {"description", "name", {"loader", nullptr}})
      .StaticMethod("AddPackageFromFolder", &UIPackage::AddPackageFromFolder, {"path"})
      .StaticMethod("RemovePackage", &UIPackage::RemovePackage, {"idOrName"})
      .StaticMethod("RemoveAllPackages", &UIPackage::RemoveAllPackages)
      .StaticMethod("GetById", &UIPackage::GetById, {"id"})
      .StaticMethod("GetByName", &UIPackage::GetByName, {"name"})
      .StaticMethod("CreateObjectOf", &UIPackage::CreateObjectOf, {"packageName", "itemName"})
      .StaticMethod("CreateObjectFromURL", &UIPackage::CreateObjectFromURL, {"url"})
      .StaticMethod("GetItemURL", &UIPackage::GetItemURL, {"packageName", "itemName"});
}

}  // namespace UIKit
