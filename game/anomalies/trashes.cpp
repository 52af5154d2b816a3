/*
 * Spills copies of a template at the bin's position, plays the sound, reports the anomaly to the
 * tutorial and vibrates. The pieces are parented to _container, which serves as the only record of
 * them: Clean destroys whatever children it finds there. A missing audio source or tutorial is
 * logged and the rest of the spill goes on.
 */
#include "game/anomalies/trashes.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kTrashesProp = "Trashes";
}

void Trashes::Spawn10Trashes() {
  engine::Debug::Log("Spawning 10 trashes");
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, kTrashesProp, "audio source")) {
    audio->Play();
  }
  for (int i = 0; i < kSpilledPieces; ++i) SpawnTrash();
  if (auto* tutorial = scene().FindFirstObjectByType<AnomalyTutorial>()) {
    tutorial->TutoAnomalyDetected();
  } else {
    engine::Debug::LogError(
        prop_support::MissingLine(*this, kTrashesProp, "no run controller in the scene"));
  }
  prop_support::Vibrate();
}

void Trashes::SpawnTrash() {
  scene().Instantiate(_template, transform().Position(), engine::Quaternion::Identity(),
                      &*_container);
}

void Trashes::Clean() {
  engine::Transform* container = _container.Get();
  if (!container) {
    prop_support::CheckSet(*this, kTrashesProp, _container, "_container");
    return;
  }
  // Destruction waits for the end of the frame, so the list of children is not changed while this
  // loop walks it.
  for (engine::Transform* piece : container->Children()) engine::Destroy(piece->gameObject());
}

// One spill a lap: the volume goes quiet once the trash is out.
void Trashes::OnPlayerEntered(engine::Collider& volume) {
  Spawn10Trashes();
  volume.SetEnabled(false);
}
