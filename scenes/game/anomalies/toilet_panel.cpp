#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/fixtures.h"

// A second counter over the real one, with a number that cannot be: the real board's size and
// lettering, so "Toilet -1" fits it as "Toilet 9" fits the real one, on a red board casting a
// red light over the corridor that shows through the door.
void BuildToiletPanel(const AnomalyBuild& b) {
  engine::GameObject& board = b.restroom.counter->transform().Parent()->Parent()->gameObject();
  engine::TextLabel& wrong = kit::BuildSign(
      b.scene, "Toilet Panel", b.root, board.transform().Position() + engine::Vector3{0.03f, 0, 0},
      {0, 270, 0}, {1.44f, 0.46f}, "Toilet -1", 44, {0.35f, 0.05f, 0.05f, 1},
      {1.0f, 0.85f, 0.3f, 1});
  engine::GameObject& panel = wrong.transform().Parent()->Parent()->gameObject();
  kit::Glowing(b.scene, "Toilet Panel Glow", &panel.transform(), {0, 0, -0.6f},
               {1.0f, 0.15f, 0.1f, 1}, 3.0f, 2.5f);
  b.manager._toiletPanel = &panel;
}
