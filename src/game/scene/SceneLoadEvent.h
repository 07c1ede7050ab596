#pragma once
// Load callbacks for a scene loaded without a script: given as the load's user
// data, SceneLoadEventRegister calls the ones set, each with `userData`.
#include <any>
#include <functional>
#include <string>

#include "reflect/ClassBuilder.h"
#include "reflect/RefCounted.h"

namespace Game::Runtime {

using LoadSceneSuccess = std::function<void(const std::string& sceneAssetName, float duration, const std::any& userData)>;
using LoadSceneUpdate = std::function<void(const std::string& sceneAssetName, float progress, const std::any& userData)>;
using LoadSceneFailure =
    std::function<void(const std::string& sceneAssetName, const std::string& errorMessage, const std::any& userData)>;

class SceneLoadEvent : public Reflect::RefCounted {
  REFLECT_CLASS(SceneLoadEvent, Reflect::RefCounted)
 public:
  std::any userData;
  LoadSceneSuccess Success;
  LoadSceneUpdate Update;
  LoadSceneFailure Failure;

  // The record a load's user data holds (a C++ Ref or a script's value), or null.
  static SceneLoadEvent* From(const std::any& userData);

  static void Bind(Reflect::ClassBuilder<SceneLoadEvent>& b);
};

}  // namespace Game::Runtime
