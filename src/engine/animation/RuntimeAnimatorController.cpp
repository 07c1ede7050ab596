/*
 * Finds and caches animator controllers by name and answers queries on their parameters and clips.
 * Find tries its cache, then a file, which Parse hands to AnimatorControllerReader, then the
 * resources. Parse lets format errors through, while Find logs them and returns null.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/files/SafePath.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AssetFormatError.h"

namespace Engine {

RuntimeAnimatorController::RuntimeAnimatorController() = default;
RuntimeAnimatorController::~RuntimeAnimatorController() = default;

int RuntimeAnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
  std::vector<AnimationClip*> out;
  // A handle whose clip is gone is left out, so the result can be shorter than clips_ and its
  // indexes may not line up.
  for (const auto& c : clips_)
    if (AnimationClip* clip = c.Get()) out.push_back(clip);
  return out;
}

std::unique_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Parse(std::string_view text,
                                                                            const std::string& file) {
  return AnimatorControllerReader::Read(text, file);
}

RuntimeAnimatorController* RuntimeAnimatorController::Find(const std::string& name) {
  static auto* files = new std::map<std::string, std::unique_ptr<RuntimeAnimatorController>>();
  if (auto it = files->find(name); it != files->end()) return it->second.get();
  try {
    std::error_code ec;
    // The error_code form turns a file system failure into false instead of an exception, since
    // the catch below takes only AssetFormatError.
    if (SafePath::IsSafe(name) && std::filesystem::is_regular_file(name, ec)) {
      std::ifstream in(name, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      auto parsed = Parse(text.str(), name);
      // Stored only after parsing succeeds: a file that throws leaves no entry and is read again
      // on the next call.
      return files->emplace(name, std::move(parsed)).first->second.get();
    }
    if (auto* found = Resources::Load<RuntimeAnimatorController>(name)) return found;
    Debug::LogError("no animator controller '" + name + "'");
  } catch (const AssetFormatError& e) {
    Debug::LogError(e.what());
  }
  return nullptr;
}

void RuntimeAnimatorController::Bind(Reflect::ClassBuilder<RuntimeAnimatorController>& b) {
  b.Property("animationClips", &RuntimeAnimatorController::animationClips);
}

}  // namespace Engine
