#include "game/anomalies/tralalero_tralala.h"
#include "engine/physics/rigidbody.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// The shark in sneakers by the sinks: shown when armed, thrown about when the player comes.
void BuildTralaleroTralala(const AnomalyBuild& b) {
  using L = GameLayout;
  engine::GameObject& prop = kit::Group(b.scene, "Tralalero Tralala", b.root, {0.4f, 0, 8.3f});
  engine::GameObject& shark =
      kit::BuildShark(b.scene, "Shark", b.root, {0.4f, 0.02f, 8.3f}, {0, 180, 0});
  shark.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.1f, 1.7f});
  shark.GetComponent<engine::BoxCollider>()->SetCenter({0, 0.62f, 0});
  shark.AddComponent<engine::Rigidbody>().SetMass(8.0f);
  auto& particles = kit::Emitter(b.scene, "Shark Splash", &shark.transform(), {0, 1.0f, 0},
                                 {-90, 0, 0}, kit::looks::Splash());
  auto& armed = prop.AddComponent<TralaleroTralala>();
  armed._shark = shark;
  armed._particles = particles;
  // The volume lives on the shark, so it can only fire while the shark is shown; it carries a
  // TralaleroTralala of its own, as the trigger handling expects.
  engine::GameObject& volume = kit::Group(b.scene, "Tralalero Trigger", &shark.transform());
  kit::AddTrigger(volume, {2.4f, L::kCeiling, 2.4f}, {0, L::kCeiling * 0.5f, 0.8f},
                  "TralaleroTralalaTrigger");
  kit::AddNoticedSound(volume, b.sounds.tralaleroTheme).SetGroup(engine::AudioGroup::kMusic);
  auto& show = volume.AddComponent<TralaleroTralala>();
  show._shark = shark;
  show._particles = particles;
  b.manager._tralaleroTralala = prop;
}
