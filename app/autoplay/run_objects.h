#pragma once

#include "engine/core/ref.h"

class GameManager;

namespace engine {
class GameObject;
}

namespace app {

// The objects of the screen's scene that the autoplay looks at on every frame: the run
// controller, the player's body and the end area's barrier. Each answers as the scene's own
// search would (the first active one, by type or by name), but a search walks every object of
// the scene, which on a long run under the sanitizers was half of the time; so an object found
// is kept while it lives, is active and is not being destroyed, and only then looked for again
// (a new scene, or none yet). A scene holds one of each.
class RunObjects {
 public:
  GameManager* Game();
  engine::GameObject* Player();
  engine::GameObject* EndCollider();

 private:
  engine::Ref<GameManager> _game;
  engine::Ref<engine::GameObject> _player;
  engine::Ref<engine::GameObject> _endCollider;
};

}  // namespace app
