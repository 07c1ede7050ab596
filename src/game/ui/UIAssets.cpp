/*
 * Loads the files of a UI package, registers the package and undoes both when the object is
 * destroyed. Awake fills the file table first, because the package description is looked up in it
 * and the loader answers the toolkit's requests from it. OnDestroy gives up the package before
 * releasing the files it draws on.
 */
#include "game/ui/UIAssets.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <filesystem>

#include "engine/graphics/Texture2D.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "framework/resource/ResourceComponent.h"
#include "game/core/ClientApp.h"
#include "game/ui/UIPackageManager.h"

namespace Game::Runtime {

namespace {

// True only for a match at position 0; "MyAssets/a" is a built-in name.
bool isResourcePath(const std::string& name) { return name.rfind("Assets/", 0) == 0; }

// Drops the folders and the last extension: "Assets/UI/Main_fui.bytes" becomes "Main_fui", the
// form in which files are looked up.
std::string stemOf(const std::string& name) { return std::filesystem::path(name).stem().string(); }

// Case matters: "a.PNG" does not count as a PNG.
bool isPng(const std::string& name) { return std::filesystem::path(name).extension() == ".png"; }

}  // namespace

UIAssets::UIAssets() : files_(std::make_shared<Files>()) {}
UIAssets::~UIAssets() = default;

// An entry whose asset is gone is skipped, so a later live entry of the same name can still be
// found.
Engine::Object* UIAssets::Files::Find(std::string_view name) const {
  for (const Entry& e : entries)
    if (Engine::Object* asset = e.asset.Get(); asset != nullptr && e.name == name) return asset;
  return nullptr;
}

Engine::Object* UIAssets::GetAsset(std::string_view AssetName) const { return files_->Find(AssetName); }

void UIAssets::Awake() {
  LoadDepends();
  const std::string description = PackageName + "_fui";
  auto* bytes = dynamic_cast<Engine::TextAsset*>(GetAsset(description));
  if (bytes == nullptr) {
    Engine::Debug::LogError("UIAssets '" + PackageName + "': Depends has no package description '" + description + "'");
    return;
  }
  UIPackageManager* manager = ClientApp::UIPackage();
  if (manager == nullptr) {
    Engine::Debug::LogError("UIAssets '" + PackageName + "': there is no UI package manager");
    return;
  }
  // The toolkit borrows the files; its loader keeps them alive for the package.
  auto loader = [files = files_](const std::string& name, const std::string&) { return files->Find(name); };
  try {
    m_package = manager->AddPackage(bytes->bytes(), PackageName, loader);
    // Set only once AddPackage has returned: if it throws, OnDestroy must not remove a package
    // this component never added.
    registered_ = true;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(e.what());
  }
}

void UIAssets::OnDestroy() {
  if (registered_) {
    if (UIPackageManager* manager = ClientApp::UIPackage()) manager->RemovePackage(PackageName);
    registered_ = false;
  }
  m_package = nullptr;
  ReleaseDepends();
}

// A file that fails to load is logged with its index and gets no entry; the remaining files are
// still loaded.
void UIAssets::LoadDepends() {
  for (std::size_t i = 0; i < Depends.size(); ++i) {
    const std::string& name = Depends[i];
    try {
      files_->entries.push_back({stemOf(name), Load(name)});
    } catch (const std::exception& e) {
      Engine::Debug::LogError("UIAssets '" + PackageName + "': Depends[" + std::to_string(i) + "] '" + name +
                              "': " + e.what());
    }
  }
}

// Either returns an asset as loaded or, for a PNG, decodes its bytes into a texture owned by the
// file table. Failures are thrown for LoadDepends to log.
Engine::Object* UIAssets::Load(const std::string& assetName) {
  Reflect::Bytes png;
  if (isResourcePath(assetName)) {
    Framework::ResourceComponent* resources = ClientApp::Resource();
    if (resources == nullptr) throw std::runtime_error("there is no resource component");
    Engine::Object* asset = resources->LoadAssetNow(assetName);
    if (!isPng(assetName)) {
      // Remembered because this load must be matched by an unload in ReleaseDepends; a PNG's load
      // is matched right below.
      fromResources_.emplace_back(asset);
      return asset;
    }
    // The file's bytes are only needed until the texture holds them.
    if (auto* file = dynamic_cast<Engine::TextAsset*>(asset)) png = file->bytes();
    resources->UnloadAsset(asset);
  } else if (isPng(assetName)) {
    std::string text;
    if (!Engine::Resources::ReadText(assetName, text)) throw std::runtime_error("no such built-in resource");
    png.assign(text.begin(), text.end());
  } else {
    Engine::Object* asset = Engine::Resources::Load(assetName);
    if (asset == nullptr) throw std::runtime_error("no such built-in resource");
    return asset;
  }
  auto texture = std::make_unique<Engine::Texture2D>();
  if (!texture->LoadImage(png)) throw std::runtime_error("not a PNG image");
  texture->SetName(stemOf(assetName));
  files_->textures.push_back(std::move(texture));
  return files_->textures.back().get();
}

// Replacing the table gives up only this component's share: a loader still held by the package
// keeps the old table and its textures alive. Assets from the resource component are unloaded here
// regardless, and Find passes over those that are gone.
void UIAssets::ReleaseDepends() {
  files_ = std::make_shared<Files>();
  if (Framework::ResourceComponent* resources = ClientApp::Resource())
    for (const auto& asset : fromResources_)
      if (asset.Get() != nullptr) resources->UnloadAsset(asset.Get());
  fromResources_.clear();
}

// The script's type argument to GetAsset is ignored; the name alone picks the file.
void UIAssets::Bind(Reflect::ClassBuilder<UIAssets>& b) {
  using Self = UIAssets;
  b.Field("PackageName", &Self::PackageName)
      .Field("Depends", &Self::Depends)
      .Property("Package", &Self::Package)
      .Method("GetAsset", +[](Self* self, const std::any&, const std::string& name) { return self->GetAsset(name); },
              {"type", "AssetName"});
}

}  // namespace Game::Runtime
