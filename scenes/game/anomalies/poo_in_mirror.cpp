#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/fixtures.h"

// A poo seen in the mirror: not drawn by the lottery, shown only when asked for by name.
void BuildPooInMirror(const AnomalyBuild& b) {
  const float wall = GameLayout::kRoomMax.y;
  engine::GameObject& cracked = kit::BuildMirror(b.scene, "Poo Mirror", b.root,
                                                 {-2.6f, 1.6f, wall - 0.01f}, {}, {2.1f, 0.85f});
  cracked.SetActive(false);
  b.manager._mirror = cracked;
  engine::GameObject& reflection =
      kit::BuildPoo(b.scene, "Poo In Mirror", b.root, {-2.3f, 1.3f, wall - 0.07f}, 1.4f);
  reflection.SetActive(false);
  b.manager._pooInMirror = reflection;
}
