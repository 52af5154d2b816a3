#pragma once

#include <string_view>

#include "engine/core/message_table.h"
#include "engine/core/script_behaviour.h"

// Operations for a scene's controls and animation events to call on an object, also by name.
class Script_Tool : public engine::ScriptBehaviour {
 public:
  // Destroys this component's object (at the end of the frame).
  void DESTROY_GAMEOBJECT();
  // Deactivates this component's object.
  void HIDE_GAMEOBJECT();
  // Starts over from the first scene of the build list.
  void REPLAY_GAME();

  bool ReceiveMessage(std::string_view name) override { return kOperations.Invoke(*this, name); }

  static inline const engine::MessageTable<Script_Tool> kOperations{
      {"DESTROY_GAMEOBJECT", &Script_Tool::DESTROY_GAMEOBJECT},
      {"HIDE_GAMEOBJECT", &Script_Tool::HIDE_GAMEOBJECT},
      {"REPLAY_GAME", &Script_Tool::REPLAY_GAME},
  };
};
