/*
 * Holds operations that take no argument and return nothing, so that the message table can call
 * them by name.
 */
#include "game/tools/script_tool.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

void Script_Tool::DESTROY_GAMEOBJECT() {
  engine::Destroy(gameObject());
}

void Script_Tool::HIDE_GAMEOBJECT() {
  gameObject().SetActive(false);
}

void Script_Tool::REPLAY_GAME() {
  engine::SceneManager::LoadScene(0);
}
