/*
 * Serves each lookup from a kept reference for as long as that object still passes the test its
 * accessor makes, and otherwise searches the active scene again and keeps the result for the next
 * call.
 */
#include "app/autoplay/run_objects.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/run_flow/game_manager.h"

namespace app {
namespace {

engine::GameObject* Named(engine::Ref<engine::GameObject>& kept, std::string_view name) {
  engine::GameObject* object = kept.Get();
  if (!object || !object->ActiveInHierarchy()) {
    object = engine::SceneManager::GetActiveScene().Find(name);
    // A failed search stores null, so the next call searches again and picks the object up once
    // the scene has it.
    kept = object;
  }
  return object;
}

}  // namespace

GameManager* RunObjects::Game() {
  GameManager* game = _game.Get();
  // FindFirstObjectByType passes over inactive objects and those being destroyed; Find only over
  // inactive ones.
  if (!game || !game->gameObject().ActiveInHierarchy() || game->gameObject().IsDestroyRequested()) {
    game = engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
    _game = game;
  }
  return game;
}

engine::GameObject* RunObjects::Player() {
  return Named(_player, "Player");
}

engine::GameObject* RunObjects::EndCollider() {
  return Named(_endCollider, "End Collider");
}

}  // namespace app
