#pragma once
// A behavior asset: the behavior's name, its typed shared variables with their
// initial values and its task tree, read from JSON (docs/formats.md). Trees
// that take it build their own tasks and variables from it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behavior/tree/TaskSpec.h"
#include "engine/core/Object.h"

namespace Behavior {

class ExternalBehavior : public Engine::Object {
  REFLECT_CLASS(ExternalBehavior, Engine::Object)
 public:
  // Throws BehaviorFormatError naming `assetName`, the task and the field.
  static std::unique_ptr<ExternalBehavior> Parse(std::string_view text, const std::string& assetName);

  const std::string& BehaviorName() const { return behaviorName_; }
  const std::vector<Reflect::Ref<SharedVariable>>& Variables() const { return variables_; }
  const std::optional<TaskSpec>& Root() const { return root_; }

  static void Bind(Reflect::ClassBuilder<ExternalBehavior>& b);

 private:
  friend class BehaviorReader;

  std::string behaviorName_;
  std::vector<Reflect::Ref<SharedVariable>> variables_;
  std::optional<TaskSpec> root_;
};

}  // namespace Behavior
