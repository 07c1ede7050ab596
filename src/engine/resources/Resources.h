#pragma once
// The built-in resources: a folder shipped with the application. Assets are
// named by their path below it without extension ("loading_model",
// "UI/Prefabs/Loading"), or with it ("Assets/Game/Start.unity"):
//   .prefab -> ObjectTemplate, .unity -> SceneAsset, .txt .bytes .json -> TextAsset
// Loaded assets are cached and owned here.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "reflect/ClassBuilder.h"

namespace Engine {

class Resources {
 public:
  // Default: the folder "resources" in Application::dataPath().
  static void SetRoot(std::string folder);
  static std::string root();

  // Null for a missing name and (with a logged error) for a name that is not
  // a plain relative path. A corrupt template or scene throws AssetFormatError.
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
