#pragma once
// The built-in resources: a folder shipped with the application. Assets are
// named by their path below it without extension ("loading_model",
// "UI/Prefabs/Loading"), or with it ("Assets/Game/Start.unity"). A file's
// extension picks its asset kind: .txt .bytes .json are TextAssets, and the
// subsystems that own other asset types add their kinds (the scene's .prefab
// and .unity). Loaded assets are cached and owned here.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Resources {
 public:
  // Makes an asset from a file's contents; throws the asset type's format error.
  using AssetReader = std::unique_ptr<Object> (*)(std::string_view text, const std::string& name);

  // Files ending in `extension` (".prefab") are read by `read`. A name given
  // without extension is looked for with the added kinds first, in the order
  // they were added, then as text.
  static void AddAssetKind(std::string extension, AssetReader read);

  // Default: the folder "resources" in Application::dataPath().
  static void SetRoot(std::string folder);
  static std::string root();

  // Null for a missing name and (with a logged error) for a name that is not
  // a plain relative path. A corrupt asset throws its kind's format error.
  static Object* Load(std::string_view name);
  template <class T>
  static T* Load(std::string_view name) {
    return dynamic_cast<T*>(Load(name));
  }
  // The raw contents of the file `name` (extension included); false if missing.
  static bool ReadText(std::string_view name, std::string& out);
  // Deletes every cached asset; handles to them read null.
  static void UnloadAll();

  static void Bind(Reflect::ClassBuilder<Resources>& b);
};

}  // namespace Engine
