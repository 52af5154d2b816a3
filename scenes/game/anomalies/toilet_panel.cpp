#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/fixtures.h"

namespace {

// The sign a lap board's label belongs to (label, canvas, sign).
engine::Transform& SignOf(const engine::TextLabel& label) {
  return *label.transform().Parent()->Parent();
}

}  // namespace

// A second counter over each real one, with a number that cannot be: the real boards' size and
// lettering, so "Toilet -1" fits them as "Toilet 9" fits the real ones, on red boards; the one
// over the corridor's counter casts a red light over the corridor that shows through the door.
// Both hang under one object, switched on and off together, so the room's board never tells
// another number than the corridor's.
void BuildToiletPanel(const AnomalyBuild& b) {
  constexpr engine::Color kBoard{0.35f, 0.05f, 0.05f, 1};
  constexpr engine::Color kInk{1.0f, 0.85f, 0.3f, 1};
  engine::GameObject& panel = kit::Group(b.scene, "Toilet Panel", b.root, {});
  const engine::Transform& counter = SignOf(*b.restroom.counter);
  engine::TextLabel& wrong =
      kit::BuildSign(b.scene, "Toilet Panel Corridor", &panel.transform(),
                     counter.Position() + engine::Vector3{0.03f, 0, 0}, {0, 270, 0}, {1.44f, 0.46f},
                     "Toilet -1", 44, kBoard, kInk);
  kit::Glowing(b.scene, "Toilet Panel Glow", &SignOf(wrong), {0, 0, -0.6f}, {1.0f, 0.15f, 0.1f, 1},
               3.0f, 2.5f);
  const engine::Transform& room = SignOf(*b.restroom.roomCounter);
  kit::BuildSign(b.scene, "Toilet Panel Room", &panel.transform(),
                 room.Position() + engine::Vector3{0, 0, -0.03f}, {}, {1.14f, 0.38f}, "Toilet -1",
                 40, kBoard, kInk);
  b.manager._toiletPanel = &panel;
}
