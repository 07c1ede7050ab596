#pragma once
// A loaded UI package: its items, their atlases and the objects made from
// them. A package is added from its description's bytes with a resource
// loader that hands over the files the description names (atlas PNGs,
// sounds, fonts) as engine objects the package does not own; or from a
// folder that game-tool ui-package wrote, whose files it loads and owns.
// Packages are found by name or id until removed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reflect/Bytes.h"
#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"
#include "uikit/PackageDescription.h"

namespace Engine {
class Object;
class Texture2D;
}  // namespace Engine

namespace Reflect {
class Callable;
}

namespace UIKit {

class GObject;
class PackageItem;

class UIPackage : public Reflect::Object {
  REFLECT_CLASS(UIPackage, Reflect::Object)
 public:
  // Asked for a file by its name without extension and its extension
  // (".png"); null when it has none.
  using ResourceLoader = std::function<Engine::Object*(const std::string& name, const std::string& extension)>;

  UIPackage(PackageDescription description, ResourceLoader loader);
  ~UIPackage() override;

  const std::string& name() const { return description_.name; }
  const std::string& id() const { return description_.id; }
  const std::vector<std::unique_ptr<PackageItem>>& items() const { return items_; }
  PackageItem* GetItem(const std::string& id) const;
  PackageItem* GetItemByName(const std::string& name) const;

  // A new object of the item `name` (null when the package has none); it
  // belongs to the stage until added to a parent. Throws PackageFormatError
  // when it refers to an item that cannot be found.
  GObject* CreateObject(const std::string& name);

  // Throws PackageFormatError for a description that cannot be used. A
  // package of that name already added is returned as it is.
  static UIPackage* AddPackage(const Reflect::Bytes& description, const std::string& name, ResourceLoader loader);
  static UIPackage* AddPackageFromScript(const Reflect::Bytes& description, const std::string& name,
                                         std::shared_ptr<Reflect::Callable> loader);
  // `path` without "_fui.bytes": "out/Demo" reads out/Demo_fui.bytes and the
  // files beside it. Throws PackageFormatError naming what is missing.
  static UIPackage* AddPackageFromFolder(const std::string& path);
  // By id or name; unknown ones are ignored. Objects made from it stay, without their pictures.
  static void RemovePackage(const std::string& idOrName);
  static void RemoveAllPackages();
  static UIPackage* GetById(const std::string& id);
  static UIPackage* GetByName(const std::string& name);
  static std::vector<UIPackage*> GetPackages();

  static GObject* CreateObjectOf(const std::string& packageName, const std::string& itemName);
  static GObject* CreateObjectFromURL(const std::string& url);
  static PackageItem* GetItemByURL(const std::string& url);
  // "ui://package/item", or empty when there is no such item.
  static std::string GetItemURL(const std::string& packageName, const std::string& itemName);

  static void Bind(Reflect::ClassBuilder<UIPackage>& b);

 private:
  void LoadAtlases();

  PackageDescription description_;
  ResourceLoader loader_;
  std::vector<std::unique_ptr<PackageItem>> items_;
  // Atlases loaded from a folder belong to the package.
  std::vector<std::unique_ptr<Engine::Texture2D>> owned_;
};

}  // namespace UIKit
