/*
 * Builds the soap in two separate objects, each with its own manager field. The ooze, trigger,
 * sound and bubbles go with the dispenser group; the puddle hangs directly under b.root, so
 * switching the group does not touch it.
 */
#include "game/anomalies/soap.h"
#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/effects.h"

// Soap oozing out of the dispenser, and its puddle under the sinks.
void BuildSoap(const AnomalyBuild& b) {
  engine::GameObject& soap =
      kit::Group(b.scene, "Soap", b.root, b.restroom.soapDispenser->transform().Position());
  engine::GameObject& blob =
      kit::Shape(b.scene, "Soap Ooze", &soap.transform(), engine::Primitives::Sphere(0.12f),
                 kit::Tinted({1.0f, 0.5f, 0.8f, 0.9f}), {0, -0.15f, -0.1f});
  // Stretched to a drip: the blob now reaches from 0.066 above the dispenser's origin to 0.366
  // below it.
  blob.transform().SetLocalScale({1.0f, 1.8f, 1.0f});
  RoomTrigger(soap, {1.6f, 1.6f}, {0, 0, -0.9f}, "SoapTrigger");
  kit::AddSound(soap, b.sounds.soap);
  kit::AddEmitter(soap, kit::looks::SoapBubbles()).SetBursts({{0.0f, 40}});
  soap.AddComponent<Soap>();
  b.manager._soap = soap;
  b.manager._soapDrop = kit::Shape(
      b.scene, "Soap Drop", b.root, engine::Primitives::Cylinder(0.5f, 0.01f),
      kit::Tinted({1.0f, 0.5f, 0.8f, 0.8f}), {-2.6f, 0.005f, GameLayout::kRoomMax.y - 0.7f});
}
