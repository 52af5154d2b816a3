/*
 * Collects the audio sources that the player's footsteps give way to, in the list of a
 * FootstepDucking placed on the player. They are gathered once, from the manager's props, the
 * kazoo and the shark; only the hidden creature adds to the list later, as each copy is built. The
 * manager's references must be set before this runs.
 */
#include "scenes/game/mix.h"

#include "engine/media/audio_source.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/flamethrower/flamethrower.h"
#include "game/run_flow/footstep_ducking.h"

void BuildMix(engine::GameObject& player, const Cast& cast, AnomaliesManager& anomalies) {
  auto& ducking = player.AddComponent<FootstepDucking>();
  // Some of the references hold a game object, others a component; this turns the second kind into
  // its object, or null, so that both fit one list.
  auto objectOf = [](auto& ref) -> engine::GameObject* {
    auto* target = ref.Get();
    return target ? &target->gameObject() : nullptr;
  };
  // Inactive ones too: the props sleep until their anomaly is on.
  for (engine::GameObject* prop :
       {anomalies._poo01.Get(), anomalies._poo02.Get(), objectOf(anomalies._flamethrower),
        anomalies._skibidiToilet.Get(), anomalies._diarrhea.Get(),
        objectOf(anomalies._coinInUrinal), anomalies._infinitePee.Get(),
        objectOf(anomalies._fireSprinklerSystem), objectOf(anomalies._bigHandDryer),
        anomalies._ptDoor.Get(), anomalies._tralaleroTralala.Get(),
        anomalies._tungTungTungSahur.Get(), anomalies._middleFinger.Get(),
        anomalies._npcHidden.Get()}) {
    if (!prop) continue;
    for (engine::AudioSource* source : prop->GetComponentsInChildren<engine::AudioSource>(true)) {
      ducking._loudSources.emplace_back(source);
    }
  }
  if (cast.kazoo) ducking._loudSources.emplace_back(cast.kazoo);
  // The shark's theme plays on its trigger volume, which hangs under the shark.
  engine::GameObject* armed = anomalies._tralaleroTralala.Get();
  if (TralaleroTralala* shark = armed ? armed->GetComponent<TralaleroTralala>() : nullptr) {
    if (engine::GameObject* body = shark->_shark.Get()) {
      for (engine::AudioSource* source : body->GetComponentsInChildren<engine::AudioSource>(true)) {
        ducking._loudSources.emplace_back(source);
      }
    }
  }
  // The hidden creature is a copy made at each arming: each copy's cry joins the list, and the
  // copies gone are dropped from it.
  if (NPCHidden* hidden =
          anomalies._npcHidden.Get() ? anomalies._npcHidden->GetComponent<NPCHidden>() : nullptr) {
    engine::Prefab& creature = hidden->_template;
    // This step runs after the earlier ones, when the copy has its sources. It keeps a Ref to the
    // ducking, so that a copy built after the ducking is gone finds null and stops.
    creature.build = [build = std::move(creature.build),
                      steps = engine::Ref<FootstepDucking>(&ducking)](engine::GameObject& copy) {
      if (build) build(copy);
      FootstepDucking* target = steps.Get();
      if (!target) return;
      // Without this the list would grow with each arming: with 12 live sources and one from a
      // lost copy, 13 drops to 12 before the new cry goes in.
      std::erase_if(target->_loudSources, [](const auto& ref) { return !ref.Get(); });
      for (engine::AudioSource* source : copy.GetComponentsInChildren<engine::AudioSource>(true)) {
        target->_loudSources.emplace_back(source);
      }
    };
  }
}
