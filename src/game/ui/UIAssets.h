#pragma once
// The UI package of a form: a component on the form's object, stored with the
// form's asset. `Depends` names the package's files: its description
// (PackageName + "_fui") and every file the description refers to. They are
// loaded when the object is created — full asset paths ("Assets/Game/...")
// through the resource component, other names from the built-in resources —
// and stay owned by this component; PNG files become textures, which the
// package keeps as long as it lives (forms sharing it may go first). On
// creation the package is registered with ClientApp.UIPackage (shared by
// name), on destruction released.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "reflect/Handle.h"

namespace Engine {
class Object;
class Texture2D;
}  // namespace Engine

namespace UIKit {
class UIPackage;
}

namespace Game::Runtime {

class UIAssets : public Engine::MonoBehaviour {
  REFLECT_CLASS(UIAssets, Engine::MonoBehaviour)

 public:
  UIAssets();
  ~UIAssets() override;

  std::string PackageName;
  std::vector<std::string> Depends;

  UIKit::UIPackage* Package() const { return m_package; }
  // The first loaded entry of Depends named `AssetName` (its file name without
  // extension), or null.
  Engine::Object* GetAsset(std::string_view AssetName) const;

  static void Bind(Reflect::ClassBuilder<UIAssets>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The loaded files, shared with the package's loader.
  struct Files {
    struct Entry {
      std::string name;
      Reflect::Handle<Engine::Object> asset;
    };
    Engine::Object* Find(std::string_view name) const;
    std::vector<Entry> entries;
    std::vector<std::unique_ptr<Engine::Texture2D>> textures;
  };

  void LoadDepends();
  Engine::Object* Load(const std::string& assetName);
  void ReleaseDepends();

  std::shared_ptr<Files> files_;
  std::vector<Reflect::Handle<Engine::Object>> fromResources_;  // each one load of the resource component
  UIKit::UIPackage* m_package = nullptr;
  bool registered_ = false;
};

}  // namespace Game::Runtime
