/*
 * Places two poos at fixed spots on the floor and files each under its own manager field. Each
 * carries its own trigger, sound and wobble animator.
 */
#include <string>

#include "engine/media/animator.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// Two poos that wobble, each with a fart when the player steps close.
void BuildDoublePoo(const AnomalyBuild& b) {
  const engine::Vector3 spots[] = {{0.9f, 0, 5.6f}, {-0.9f, 0, 7.2f}};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& poo =
        kit::BuildPoo(b.scene, "Poo 0" + std::to_string(i + 1), b.root, spots[i], 1.6f);
    auto& wobble = poo.AddComponent<engine::Animator>();
    wobble.SetController(kit::WobbleController());
    // Off from the start, so that the poo keeps still until the animator is enabled.
    wobble.SetEnabled(false);
    RoomTrigger(poo, {1.2f, 1.2f}, {}, "FartTrigger");
    kit::AddNoticedSound(poo, b.sounds.fart);
    (i == 0 ? b.manager._poo01 : b.manager._poo02) = poo;
  }
}
