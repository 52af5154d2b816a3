#pragma once

#include <string_view>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

class PlayerGameplay;

// The scene's once-per-step entry point for the player's step sound (an event of the camera's
// head-bob clip calls "PlayFootstepSound" on this object).
class FootstepSounds : public engine::ScriptBehaviour {
 public:
  void PlayFootstepSound();

  bool ReceiveMessage(std::string_view name) override { return kMessages.Invoke(*this, name); }

  // Set by the scene.
  engine::Ref<PlayerGameplay> _playerGameplay;

 private:
  static inline const engine::MessageTable<FootstepSounds> kMessages{
      {"PlayFootstepSound", &FootstepSounds::PlayFootstepSound}};
};
