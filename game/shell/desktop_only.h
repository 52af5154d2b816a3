#pragma once

#include "engine/core/script_behaviour.h"

// Keeps its object out of the scene on phones and tablets: whenever it is switched on there, it
// switches itself off again at once.
class DesktopOnly : public engine::ScriptBehaviour {
 public:
  void OnEnable() override;
};
