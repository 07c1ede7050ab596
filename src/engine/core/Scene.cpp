#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "reflect/Handle.h"

namespace Engine {

Scene::Scene(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)), settings_(Reflect::MakeRef<SceneSettings>()) {}

Scene::~Scene() { DestroyObjectsForUnload(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& g : roots_)
    if (!HasAny(g->hideFlags(), HideFlags::HideInHierarchy)) out.push_back(g.get());
  return out;
}

void Scene::DestroyObjectsForUnload() {
  loaded_ = false;
  // Callbacks may add roots while others go. A root that is being destroyed
  // already (the unload began in its own callbacks) is left to that destroy.
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<Reflect::Handle<GameObject>> roots(roots_.size());
    for (std::size_t i = 0; i < roots_.size(); ++i) roots[i] = roots_[i].get();
    for (const auto& root : roots)
      if (GameObject* g = root.Get(); g != nullptr && !g->destroying_) {
        Engine::Object::DestroyImmediate(g);
        progress = true;
      }
  }
}

void Scene::Bind(Reflect::ClassBuilder<Scene>& b) {
  b.Property("name", &Scene::name)
      .Property("path", &Scene::path)
      .Property("isLoaded", &Scene::isLoaded)
      .Property("rootCount", &Scene::rootCount)
      .Method("GetRootGameObjects", &Scene::GetRootGameObjects);
}

}  // namespace Engine
