#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/fixtures.h"

// A second counter over the real one, with a number that cannot be.
void BuildToiletPanel(const AnomalyBuild& b) {
  engine::GameObject& board = b.restroom.counter->transform().Parent()->Parent()->gameObject();
  engine::TextLabel& wrong = kit::BuildSign(
      b.scene, "Toilet Panel", b.root, board.transform().Position() + engine::Vector3{0.03f, 0, 0},
      {0, 270, 0}, {1.1f, 0.45f}, "Toilet -1", 64, {0.35f, 0.05f, 0.05f, 1},
      {1.0f, 0.85f, 0.3f, 1});
  b.manager._toiletPanel = &wrong.transform().Parent()->Parent()->gameObject();
}
