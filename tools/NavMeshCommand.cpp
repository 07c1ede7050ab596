/*
 * Loads a scene, bakes its nav mesh and writes the result as an asset file. Parsing stores the run
 * in the caller's Action, and bake does the work in a fixed order: register the client layers,
 * switch off baking on load, load the scene, bake, write.
 */
#include "NavMeshCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/files/AtomicFile.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneManager.h"
#include "game/ClientLayers.h"

namespace GameTool {
namespace {

struct Options {
  std::string scene;
  std::string out;
};

// The settings of the scene's first NavMeshSurface, or the defaults.
Engine::NavServer::NavMeshBuildSettings settingsOf(const Engine::Scene& scene) {
  // The roots are searched in order and the first surface found decides; the settings of further
  // surfaces have no influence.
  for (Engine::GameObject* root : scene.GetRootGameObjects())
    if (auto* surface = root->GetComponentInChildren<Engine::NavMeshSurface>(true)) return surface->settings();
  return {};
}

int bake(const Options& o) {
  Game::Runtime::RegisterClientLayers();
  // The scene is loaded to be read: its surfaces must not bake or read assets themselves.
  Engine::NavMeshSurface::SetBuildOnLoad(false);
  // The switch above must be set by now, as it concerns what the surfaces do during this call.
  Engine::Scene* scene = Engine::SceneManager::LoadScene(o.scene, Engine::LoadSceneMode::Additive);
  if (scene == nullptr) throw std::runtime_error("cannot load the scene " + o.scene);
  auto mesh = Engine::NavMeshBaker::Bake(*scene, settingsOf(*scene));
  // Written after the bake is finished, so a scene that fails to load or bake leaves an existing
  // OUT untouched.
  Engine::AtomicFile::Write(o.out, mesh->Write());
  std::cout << "wrote " << o.out << " (" << mesh->polygonCount() << " polygons)\n";
  return 0;
}

}  // namespace

void AddNavMeshCommand(CLI::App& app, Action& action) {
  // The parser fills these values after this function has returned, so the closures share their
  // ownership.
  auto o = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("navmesh", "bake a scene's nav mesh into a nav-mesh asset");
  command->add_option("SCENE", o->scene, "the scene file (.unity)")->required();
  command->add_option("OUT", o->out, "the nav-mesh asset to write")->required();
  command->callback([&action, o] { action = [o] { return bake(*o); }; });
}

}  // namespace GameTool
