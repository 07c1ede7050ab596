#pragma once
// The full asset path of every asset the program loads, built from a fixed
// template and a short asset name, and the small file helpers scripts share.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "reflect/Bytes.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class AssetUtility {
 public:
  static std::string GetModelsPath(std::string_view assetName);
  static std::string GetEffectPath(std::string_view assetName);
  // The module name keeps its dots: the script loader turns them into folders.
  static std::string GetLuaScriptsPath(std::string_view assetName);
  static std::string GetUIPath(std::string_view assetName);
  // The same path written over `path`: a buffer kept by the caller builds it
  // without the heap once it has grown.
  static void GetUIPath(std::string_view assetName, std::string& path);
  static std::string GetScenePath(std::string_view assetName);
  // A name among the engine's built-in resources, not the downloadable ones.
  static std::string GetNativeUIPath(std::string_view assetName);
  static std::string GetDictionaryPath(std::string_view assetName);
  static std::string GetSoundPath(std::string_view assetName);
  static std::string GetCameraPath(std::string_view assetName);
  static std::string GetLightPath(std::string_view assetName);
  static std::string GetBehaviorPath(std::string_view assetName);
  static std::string GetPreloadFileListPath();
  static std::string GetVideoPath(std::string_view assetName);
  // A file on the device, where preloading writes the videos out.
  static std::string GetDeVideoPath(std::string_view assetName);
  static std::string GetTexturePath(std::string_view assetName);
  static std::string GetPortraitPath(std::string_view assetName);

  // Drops a UTF-8 byte-order mark, but only from a text that has something after it.
  static Reflect::Bytes CleanUTF8Bom(const Reflect::Bytes& bytes);

  // Replaces persistent data folder + "/" + `name` in one step, so a reader
  // never sees half a file; the folder must exist. Throws
  // std::invalid_argument for a name that Engine::SafePath refuses (absolute,
  // "..", NUL, backslash, ...); std::runtime_error when the file cannot be
  // written.
  static void SaveFile(std::string_view name, std::string_view text);

  static Engine::Vector3 CalcAngle(Engine::Vector3 from_, Engine::Vector3 to_);

  // The files under `path` that are neither ".meta" files nor in `list`,
  // written one a line to the working directory + "/" + `filename` (checked as
  // SaveFile checks its name).
  static std::vector<std::string> GetSurpluslList(std::string_view path, const std::vector<std::string>& list,
                                                  std::string_view filename);

  static void Bind(Reflect::ClassBuilder<AssetUtility>& b);
};

}  // namespace Game::Runtime
