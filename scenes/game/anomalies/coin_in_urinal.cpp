/*
 * Assembles the coin prop at a urinal and gives its CoinInUrinal component to the manager. Coin,
 * light, particles, trigger and noticed sound sit on or under one group, so they share its
 * position and its turn.
 */
#include "game/anomalies/coin_in_urinal.h"
#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"

// A coin glinting in urinal 3, its gold light filling the bowl.
void BuildCoinInUrinal(const AnomalyBuild& b) {
  engine::GameObject& coin = kit::Group(b.scene, "Coin In Urinal", b.root,
                                        b.restroom.urinals[2]->transform().Position(), {0, 90, 0});
  kit::Shape(b.scene, "Coin", &coin.transform(), engine::Primitives::Cylinder(0.11f, 0.02f),
             kit::Glow({1.0f, 0.8f, 0.2f, 1}, 2.5f), {0, 0.82f, -0.2f});
  kit::Glowing(b.scene, "Coin Glint", &coin.transform(), {0, 0.95f, -0.3f}, {1.0f, 0.8f, 0.25f, 1},
               3.0f, 1.2f);
  // After the group's 90 degree turn, local -z points away from the wall, so the volume is centred
  // 1.1 out in the room.
  RoomTrigger(coin, {1.6f, 1.6f}, {0, 0, -1.1f}, "CoinInUrinalTrigger");
  kit::AddNoticedSound(coin, b.sounds.coin);
  auto& particles = kit::Emitter(b.scene, "Coin Sparkle", &coin.transform(), {0, 0.85f, -0.2f},
                                 {-90, 0, 0}, kit::looks::Sparkle());
  auto& prop = coin.AddComponent<CoinInUrinal>();
  prop._coinParticleSystem = particles;
  b.manager._coinInUrinal = prop;
}
