/*
 * Builds a wall device that starts disarmed. The visible case and nozzle are there at once, but
 * the trigger starts disabled and the flames inactive. The Flamethrower component holds both, and
 * the manager holds the component.
 */
#include "game/flamethrower/flamethrower.h"
#include "engine/media/light.h"
#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/effects.h"

// A red box on the west wall by cubicle 3 that trembles when armed.
void BuildFlamethrower(const AnomalyBuild& b) {
  engine::Scene& scene = b.scene;
  // The 270 degree turn makes local -z point into the room. The case, 0.25 deep and centred at
  // -0.125, therefore has its back flush with the wall.
  engine::GameObject& device =
      kit::Group(scene, "Flamethrower", b.root, {GameLayout::kRoomMin.x, 1.2f, 7.8f}, {0, 270, 0});
  kit::Block(scene, "Flamethrower Case", &device.transform(), {0.35f, 0.3f, 0.25f},
             kit::Paint({0.75f, 0.1f, 0.08f, 1}, 0.5f), {0, 0, -0.125f});
  kit::Shape(scene, "Flamethrower Nozzle", &device.transform(),
             engine::Primitives::Cylinder(0.04f, 0.2f), kit::Paint({0.2f, 0.2f, 0.22f, 1}, 0.8f),
             {0, -0.05f, -0.33f}, {90, 0, 0});
  // The nozzle ends at -0.43, so the flames start just beyond its mouth.
  engine::GameObject& flames =
      kit::Group(scene, "Flames", &device.transform(), {0, -0.05f, -0.45f}, {0, 180, 0});
  kit::AddEmitter(flames, kit::looks::Flames()).SetPlayOnAwake(true);
  auto& glow = flames.AddComponent<engine::Light>();
  glow.SetColor({1.0f, 0.5f, 0.1f, 1});
  glow.SetIntensity(2.5f);
  glow.SetRange(3.0f);
  // Light, sound and particles share this one object, so a single switch governs all three.
  kit::AddNoticedSound(flames, b.sounds.flame, 1.0f, true).SetPlayOnAwake(true);
  auto& trigger = RoomTrigger(device, {1.8f, 2.0f}, {0, 0, -1.3f}, "FlamethrowerTrigger");
  trigger.SetEnabled(false);
  auto& prop = device.AddComponent<Flamethrower>();
  prop._flameParticles = flames;
  prop._collider = &trigger;
  flames.SetActive(false);
  b.manager._flamethrower = prop;
}
