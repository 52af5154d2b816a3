#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"
#include "game/run_events/run_events.h"

// The line over the ending's black, in the player's language ("ending_made_it": "You made it
// out."): shown when a run reaches its ending and the title screen follows, not when a marathon
// follows at once. It sits on the black screen, its label hidden until then.
class EndingLine : public engine::ScriptBehaviour {
 public:
  // Set with the scene.
  engine::Ref<engine::TextLabel> label;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEnding(const EndingReached& ending);
};
