#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"

// Giant toilet-paper rolls that fall from above when the player comes near. The rolls' poses are
// recorded at arming and put back when the anomaly is switched off.
class BigToiletPapers : public engine::ScriptBehaviour {
 public:
  // Records every roll's local pose (zero for a missing entry, so the records stay aligned with
  // the array) and hides the rolls.
  void Init();
  // Kinematic again and back in the recorded pose, for every roll that has a record; the trigger
  // volume is enabled again.
  void Clean();

  // The show is reached by name ("Show") from the player's trigger handling.
  bool ReceiveMessage(std::string_view name) override;

  const std::vector<engine::Vector3>& Positions() const { return _positions; }
  const std::vector<engine::Vector3>& Rotations() const { return _rotations; }

  // Set by the scene: the rolls, each optionally with a rigid body; entries may be missing.
  std::vector<engine::Ref<engine::GameObject>> _toiletPapers;

 private:
  // Shows the rolls and lets them fall.
  void Show();

  static const engine::MessageTable<BigToiletPapers> kMessages;

  std::vector<engine::Vector3> _positions;
  std::vector<engine::Vector3> _rotations;
};
