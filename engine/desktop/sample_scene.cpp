#include "engine/desktop/sample_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine::desktop {

void BuildSampleScene(Scene& scene) {
  scene.CreateGameObject("Sample Camera");
}

void RegisterSampleScene() {
  SceneManager::AddToBuild(SampleSceneLayout::kName, BuildSampleScene);
}

}  // namespace engine::desktop
