#pragma once
// What an object asks of the tools and of scene changes, as bit flags. Objects
// with HideInHierarchy are left out of their scene's root listing; root
// objects with either DontSave bit are kept, in the scene that survives scene
// loads, when a single-mode load unloads their scene.
#include <cstdint>

namespace Engine {

enum class HideFlags : std::int32_t {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b) {
  return static_cast<HideFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// Whether `flags` has any of the bits of `bits`.
constexpr bool HasAny(HideFlags flags, HideFlags bits) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(bits)) != 0;
}

}  // namespace Engine
