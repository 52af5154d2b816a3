#include <string>

#include "engine/media/primitives.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// A sprinkler in the ceiling over the way through; poos come down with its spray.
void BuildFireSprinklerSystem(const AnomalyBuild& b) {
  using anomaly_colors::kRed;
  engine::Scene& scene = b.scene;
  engine::GameObject& sprinkler = kit::Group(scene, "Fire Sprinkler System", b.root,
                                             {0.2f, GameLayout::kCeiling - 0.05f, 5.0f});
  kit::Shape(scene, "Sprinkler Head", &sprinkler.transform(),
             engine::Primitives::Cylinder(0.12f, 0.1f), kit::Paint(kRed, 0.7f), {});
  kit::Block(scene, "Sprinkler Pipe", &sprinkler.transform(), {0.08f, 0.08f, 2.4f},
             kit::Paint(kRed, 0.6f), {0, 0.02f, 0});
  kit::Emitter(scene, "Spray", &sprinkler.transform(), {0, -0.06f, 0}, {90, 0, 0},
               kit::looks::Spray());
  RoomTrigger(sprinkler, {3.0f, 3.0f}, {}, "FireSprinklerSystemTrigger");
  kit::AddNoticedSound(sprinkler, b.sounds.sprinkler);
  auto& prop = sprinkler.AddComponent<FireSprinklerSystem>();
  // Children of the sprinkler, so that its switch-off hides them even after a spray that ran to
  // its end (its reset then leaves them shown).
  const engine::Vector3 spots[] = {
      {-0.8f, 0, 4.2f}, {1.0f, 0, 4.6f}, {0.3f, 0, 6.0f}, {-0.4f, 0, 5.4f}};
  const engine::Vector3 head = sprinkler.transform().Position();
  int n = 0;
  for (engine::Vector3 p : spots) {
    prop._poos.push_back(&kit::BuildPoo(scene, "Sprinkled Poo " + std::to_string(++n),
                                        &sprinkler.transform(), p - head, 0.9f));
  }
  b.manager._fireSprinklerSystem = prop;
}
