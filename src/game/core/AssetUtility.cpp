/*
 * Builds asset paths by putting a short name into fixed templates, and offers a few file, text and
 * angle helpers beside them. The path getters are pure text work: they neither check the name nor
 * look at the disk. The two functions that write files follow a stricter path, first checking the
 * name with checkName and then handing the text to writeReplacing. Bind publishes the functions to
 * the reflection layer under their C++ names.
 */
#include "game/core/AssetUtility.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/device/Application.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileError.h"
#include "engine/files/SafePath.h"
#include "engine/math/Quaternion.h"

namespace Game::Runtime {
namespace {

namespace fs = std::filesystem;

// Copies the pattern piece by piece, putting assetName in place of every {0}. Neither view may
// point into out, because out is cleared before they are read. Clearing keeps the string's
// capacity in practice, which is what lets a reused buffer avoid new allocations.
void fillInto(std::string& out, std::string_view pattern, std::string_view assetName) {
  constexpr std::string_view kSlot = "{0}";
  out.clear();
  std::size_t from = 0;
  for (std::size_t at = pattern.find(kSlot); at != std::string_view::npos; at = pattern.find(kSlot, from)) {
    out.append(pattern.substr(from, at - from)).append(assetName);
    // The search resumes after the slot in the pattern, not in the output, so a name that itself
    // contains {0} is copied as it is and cannot cause an endless loop.
    from = at + kSlot.size();
  }
  // Adds what follows the last slot; a pattern without any slot is copied whole.
  out.append(pattern.substr(from));
}

std::string fill(std::string_view pattern, std::string_view assetName) {
  std::string out;
  fillInto(out, pattern, assetName);
  return out;
}

// Shared by both GetUIPath overloads so that they cannot drift apart.
constexpr std::string_view kUIPath = "Assets/Game/BuildResources/UI/Prefabs/{0}.prefab";

// Names come from scripts, so they must not reach outside the folder they are
// meant for.
void checkName(const char* operation, std::string_view name) {
  // An empty reason means the name is accepted; otherwise the reason goes into the exception text.
  std::string_view why = Engine::SafePath::Refusal(name);
  if (!why.empty())
    throw std::invalid_argument(std::string(operation) + ": file name '" + Engine::SafePath::Shown(name) +
                                "' refused: " + std::string(why));
}

// The folder must exist: a script's name does not create folders.
void writeReplacing(const char* operation, const fs::path& target, std::string_view text) {
  // Callers see one exception type for a failed write, with the name of the operation in front of
  // the cause.
  try {
    Engine::AtomicFile::Write(target, text, Engine::AtomicFile::Folders::MustExist);
  } catch (const Engine::FileError& e) {
    throw std::runtime_error(std::string(operation) + ": " + e.what());
  }
}

// A folder's files before its sub-folders, each in name order, so the list
// reads the same on every machine.
void listFiles(const fs::path& folder, std::vector<std::string>& out) {
  // Directory iteration has no defined order, so the entries are collected and sorted before
  // anything is added to the output.
  std::vector<fs::path> files, folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_directory()) folders.push_back(entry.path());
    else if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& f : files) out.push_back(f.generic_string());
  // Each sub-folder is listed in full before the next. With b.txt, a/x.txt and c/y.txt under the
  // folder the order is b.txt, a/x.txt, c/y.txt.
  for (const fs::path& f : folders) listFiles(f, out);
}

}  // namespace

std::string AssetUtility::GetModelsPath(std::string_view n) { return fill("Assets/Game/BuildResources/Models/Prefabs/{0}.prefab", n); }
std::string AssetUtility::GetEffectPath(std::string_view n) { return fill("Assets/Game/BuildResources/Effect/Prefabs/{0}.prefab", n); }
// Dots are kept, so "ui.main" ends in LuaScripts/ui.main.lua.bytes.
std::string AssetUtility::GetLuaScriptsPath(std::string_view n) { return fill("Assets/Game/BuildResources/LuaScripts/{0}.lua.bytes", n); }
std::string AssetUtility::GetUIPath(std::string_view n) { return fill(kUIPath, n); }
void AssetUtility::GetUIPath(std::string_view n, std::string& path) { fillInto(path, kUIPath, n); }
std::string AssetUtility::GetScenePath(std::string_view n) { return fill("Assets/Game/BuildResources/Scene/scene/{0}.unity", n); }
std::string AssetUtility::GetNativeUIPath(std::string_view n) { return fill("UI/Prefabs/{0}", n); }
std::string AssetUtility::GetDictionaryPath(std::string_view n) { return fill("Assets/Game/BuildResources/Localization/{0}.xml", n); }
// No extension is added here or in GetTexturePath, so the name has to bring its own.
std::string AssetUtility::GetSoundPath(std::string_view n) { return fill("Assets/Game/BuildResources/Sound/{0}", n); }
std::string AssetUtility::GetCameraPath(std::string_view n) { return fill("Assets/Game/BuildResources/Scene/Camera/{0}.prefab", n); }
std::string AssetUtility::GetLightPath(std::string_view n) { return fill("Assets/Game/BuildResources/Scene/Light/{0}.prefab", n); }
std::string AssetUtility::GetBehaviorPath(std::string_view n) { return fill("Assets/Game/BuildResources/behavior/{0}.asset", n); }
std::string AssetUtility::GetPreloadFileListPath() { return "Assets/Game/BuildResources/prefilelist.bytes"; }
std::string AssetUtility::GetVideoPath(std::string_view n) { return fill("Assets/Game/BuildResources/Videos/{0}.bytes", n); }
std::string AssetUtility::GetDeVideoPath(std::string_view n) {
  // The device folder is asked for on each call and becomes part of the pattern.
  return fill(Engine::Application::persistentDataPath() + "/deVideos/{0}", n);
}
std::string AssetUtility::GetTexturePath(std::string_view n) { return fill("Assets/Game/BuildResources/Textures/{0}", n); }
// The name fills both slots: "hero" gives Portrait/hero/hero.prefab.
std::string AssetUtility::GetPortraitPath(std::string_view n) { return fill("Assets/Game/BuildResources/Portrait/{0}/{0}.prefab", n); }

Reflect::Bytes AssetUtility::CleanUTF8Bom(const Reflect::Bytes& bytes) {
  // At least four bytes are required, so an input of just the three mark bytes comes back
  // unchanged. EF BB BF 41 becomes 41.
  if (bytes.size() >= 4 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return Reflect::Bytes(bytes.begin() + 3, bytes.end());
  return bytes;
}

void AssetUtility::SaveFile(std::string_view name, std::string_view text) {
  // The check comes before the join, because joining an absolute name to a path would discard the
  // folder in front of it.
  checkName("SaveFile", name);
  writeReplacing("SaveFile", fs::path(Engine::Application::persistentDataPath()) / name, text);
}

Engine::Vector3 AssetUtility::CalcAngle(Engine::Vector3 from_, Engine::Vector3 to_) {
  using Engine::QuaternionMath;
  // Gives the Euler angles of a rotation that looks from the first point towards the second, with
  // world up as the reference. Only the difference of the points matters, not their distance from
  // the origin.
  return QuaternionMath::EulerAngles(QuaternionMath::LookRotation(to_ - from_, Engine::Vector3Math::up()));
}

std::vector<std::string> AssetUtility::GetSurpluslList(std::string_view path, const std::vector<std::string>& list,
                                                       std::string_view filename) {
  // The output name is checked before the folder is walked, so a refused name costs no work and
  // writes nothing.
  checkName("GetSurpluslList", filename);
  if (!fs::is_directory(fs::path(path)))
    throw std::runtime_error("GetSurpluslList: no folder " + std::string(path));
  std::vector<std::string> files;
  listFiles(fs::path(path), files);
  // The set holds views into list, which must stay unchanged while the set is in use.
  std::set<std::string_view> known(list.begin(), list.end());
  std::vector<std::string> surplus;
  std::string text;
  for (std::string& file : files) {
    // Matching is by exact text, so list entries must start with the same path prefix and use
    // forward slashes. For path "A" holding x.png, x.png.meta and y.png, a list with "A/x.png"
    // leaves only "A/y.png".
    if (fs::path(file).extension() == ".meta" || known.contains(file)) continue;
    if (!surplus.empty()) text += "\n";
    // The text is appended before the string is moved into the result, since a moved string can no
    // longer be relied on.
    text += file;
    surplus.push_back(std::move(file));
  }
  // Written even when nothing is surplus, so an older report is replaced by an empty one.
  writeReplacing("GetSurpluslList", fs::current_path() / filename, text);
  return surplus;
}

void AssetUtility::Bind(Reflect::ClassBuilder<AssetUtility>& b) {
  // GetUIPath is overloaded, so the cast selects the version that returns a string; the buffer
  // version is not bound.
  b.StaticMethod("GetModelsPath", &AssetUtility::GetModelsPath, {"assetName"})
      .StaticMethod("GetEffectPath", &AssetUtility::GetEffectPath, {"assetName"})
      .StaticMethod("GetLuaScriptsPath", &AssetUtility::GetLuaScriptsPath, {"assetName"})
      .StaticMethod("GetUIPath", static_cast<std::string (*)(std::string_view)>(&AssetUtility::GetUIPath), {"assetName"})
      .StaticMethod("GetScenePath", &AssetUtility::GetScenePath, {"assetName"})
      .StaticMethod("GetNativeUIPath", &AssetUtility::GetNativeUIPath, {"assetName"})
      .StaticMethod("GetDictionaryPath", &AssetUtility::GetDictionaryPath, {"assetName"})
      .StaticMethod("GetSoundPath", &AssetUtility::GetSoundPath, {"assetName"})
      .StaticMethod("GetCameraPath", &AssetUtility::GetCameraPath, {"assetName"})
      .StaticMethod("GetLightPath", &AssetUtility::GetLightPath, {"assetName"})
      .StaticMethod("GetBehaviorPath", &AssetUtility::GetBehaviorPath, {"assetName"})
      .StaticMethod("GetPreloadFileListPath", &AssetUtility::GetPreloadFileListPath)
      .StaticMethod("GetVideoPath", &AssetUtility::GetVideoPath, {"assetName"})
      .StaticMethod("GetDeVideoPath", &AssetUtility::GetDeVideoPath, {"assetName"})
      .StaticMethod("GetTexturePath", &AssetUtility::GetTexturePath, {"assetName"})
      .StaticMethod("GetPortraitPath", &AssetUtility::GetPortraitPath, {"assetName"})
      .StaticMethod("CleanUTF8Bom", &AssetUtility::CleanUTF8Bom, {"bytes"})
      .StaticMethod("SaveFile", &AssetUtility::SaveFile, {"name", "text"})
      .StaticMethod("CalcAngle", &AssetUtility::CalcAngle, {"from_", "to_"})
      .StaticMethod("GetSurpluslList", &AssetUtility::GetSurpluslList, {"path", "list", "filename"});
}

}  // namespace Game::Runtime
