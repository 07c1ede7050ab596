#include "engine/animation/RuntimeAnimatorController.h"

#include "engine/animation/AnimatorControllerReader.h"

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
  for (const auto& c : clips_)
    if (AnimationClip* clip = c.Get()) out.push_back(clip);
  return out;
}

std::unique_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Parse(std::string_view text,
                                                                            const std::string& file) {
  return AnimatorControllerReader::Read(text, file);
}

void RuntimeAnimatorController::Bind(Reflect::ClassBuilder<RuntimeAnimatorController>& b) {
  b.Property("animationClips", &RuntimeAnimatorController::animationClips);
}

}  // namespace Engine
