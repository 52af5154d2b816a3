#include "engine/core/scene_manager.h"

#include <optional>

#include "engine/core/debug.h"
#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct BuildEntry {
  std::string name;
  SceneBuilder builder;
};

struct ManagerState {
  std::vector<BuildEntry> build;
  std::unique_ptr<Scene> active;
  std::optional<int> pending;
  Event<Scene&> loaded;
  Event<Scene&> unloading;
};

void ResetScenes(ManagerState&) {
  SceneManager::Reset();
}

// Never destroyed (the engine context keeps it). A process that ends through exit() in the middle
// of a frame leaves its scene to the operating system: torn down by the statics' destruction it
// would run behaviour code while the engine's own statics (the destroy notice, the subsystems'
// state) are already gone, and could save the half-done work of a frame. Only a load, Reset or
// the end of the main loop tears a scene down.
ManagerState& State() {
  static ManagerState& state =
      EngineContext::Process().Hold<ManagerState>(&ResetScenes, StateContext::ResetOrder::kScenes);
  return state;
}

// The old scene stays the active one while its objects are destroyed, so what their OnDestroy
// asks of the active scene reaches the scene being unloaded (and not a new empty one).
void TearDownActive() {
  ManagerState& state = State();
  if (!state.active) return;
  state.unloading.Invoke(*state.active);
  state.active->Unload();
  state.active.reset();  // then the scene's services
}

std::unique_ptr<Scene> EmptyScene() {
  auto scene = std::make_unique<Scene>("Untitled", -1);
  scene->Awaken();
  return scene;
}

}  // namespace

void SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
  State().build.push_back({std::move(name), std::move(builder)});
}

void SceneManager::ClearBuild() {
  State().build.clear();
}

int SceneManager::SceneCountInBuildSettings() {
  return static_cast<int>(State().build.size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
  const auto& build = State().build;
  for (std::size_t i = 0; i < build.size(); ++i) {
    if (build[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::NameOfBuildIndex(int index) {
  static const std::string none;
  const auto& build = State().build;
  if (index < 0 || index >= static_cast<int>(build.size())) return none;
  return build[static_cast<std::size_t>(index)].name;
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build list.");
    return;
  }
  State().pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded: the build list has " +
                    std::to_string(SceneCountInBuildSettings()) + " scenes.");
    return;
  }
  State().pending = buildIndex;
}

bool SceneManager::HasPendingLoad() {
  return State().pending.has_value();
}

Scene& SceneManager::GetActiveScene() {
  auto& active = State().active;
  if (!active) active = EmptyScene();
  return *active;
}

Event<Scene&>& SceneManager::SceneLoaded() {
  return State().loaded;
}
Event<Scene&>& SceneManager::SceneUnloading() {
  return State().unloading;
}

void SceneManager::ProcessPendingLoad() {
  auto& pending = State().pending;
  if (!pending) return;
  const int index = *pending;
  pending.reset();
  LoadSceneNow(index);
}

void SceneManager::LoadSceneNow(int buildIndex) {
  ManagerState& state = State();
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) return;
  TearDownActive();
  // Copy the entry: a builder may change the build list.
  const BuildEntry entry = state.build[static_cast<std::size_t>(buildIndex)];
  state.active = std::make_unique<Scene>(entry.name, buildIndex);
  Scene& scene = *state.active;
  // A builder that fails ends the build, not the frame: what it built so far runs.
  try {
    if (entry.builder) entry.builder(scene);
  } catch (const std::exception& e) {
    Debug::LogError("Exception while building scene " + entry.name + ": " + e.what());
  } catch (...) {
    Debug::LogError("Exception while building scene " + entry.name + ": unknown exception");
  }
  scene.Awaken();
  state.loaded.Invoke(scene);
}

void SceneManager::Reset() {
  ManagerState& state = State();
  state.pending.reset();
  TearDownActive();
  state.build.clear();
}

}  // namespace engine
