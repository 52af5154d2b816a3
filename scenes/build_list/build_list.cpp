/*
 * Registers the scenes in index order; the title has to stay first, because REPLAY_GAME loads
 * index 0.
 */
#include "scenes/build_list/build_list.h"

#include "engine/core/scene_manager.h"
#include "scenes/game/game_scene.h"
#include "scenes/home/home_scene.h"

namespace scenes {

void RegisterBuildList() {
  engine::SceneManager::AddToBuild(kHomeScene, BuildHomeScene);
  engine::SceneManager::AddToBuild(kGameScene, BuildGameScene);
}

}  // namespace scenes
