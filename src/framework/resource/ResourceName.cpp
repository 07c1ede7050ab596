/*
 * Puts the path test of Engine::SafePath in front of names: IsSafe answers, Check throws.
 */
#include "framework/resource/ResourceName.h"

#include <string>

#include "engine/files/SafePath.h"
#include "framework/resource/ResourceError.h"

namespace Framework {

bool ResourceName::IsSafe(std::string_view name) { return Engine::SafePath::IsSafe(name); }

// A name that passes returns at once; otherwise the message opens with `what`, then the name.
void ResourceName::Check(std::string_view name, std::string_view what) {
  if (IsSafe(name)) return;
  throw ResourceError(std::string(what) + " '" + Engine::SafePath::Shown(name) +
                      "' would escape its folder (only relative names without '.', '..', '\\' or NUL are allowed)");
}

}  // namespace Framework
