/*
 * Turns the player's entry into tagged volumes into actions, and moves the player for the run
 * controller. OnTriggerEnter looks the tag up in a table whose actions notify the prop beside the
 * volume, call the controller or pull the player along. The controller calls back for teleports
 * and half-turns, which go through TeleportTo and so end in its ResetToilet; whatever has to
 * survive that reset must be set up after the call returns. StandAt places the player without a
 * reset. Awake has to run before any of this, as it finds the controller and the audio source.
 */
#include "game/run_flow/player_gameplay.h"

#include <string_view>
#include <vector>

#include "controller/move/core/player.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/diarrhea.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/middle_finger.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/soap.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/trashes.h"
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "game/flamethrower/flamethrower.h"
#include "game/run_flow/game_manager.h"

namespace {

constexpr float kPullSeconds = 0.3f;

// The behaviour beside a component on its object: the prop a tagged volume carries, or the
// player's controller. The scene guarantees it; without it the entry is a scene fault, reported
// as a missing reference.
template <class T>
T& PropOf(const engine::Component& volume) {
  if (T* prop = volume.GetComponent<T>()) return *prop;
  throw engine::NullReferenceError(engine::TypeName(typeid(T)));
}

void Log(std::string_view tag) {
  engine::Debug::Log("Player collided with " + std::string(tag));
}

}  // namespace

void PlayerGameplay::Awake() {
  _gameManager = scene().FindFirstObjectByType<GameManager>();
  _audioSource = GetComponent<engine::AudioSource>();
}

// What the player's capsule entering a tagged volume does, tested in this order; the first match
// decides and any other tag is ignored. A prop's volume is answered by its prop (PlayerTriggered);
// the run's own volumes by the run controller and this behaviour.
const std::vector<PlayerGameplay::Trigger>& PlayerGameplay::Triggers() {
  using G = PlayerGameplay;
  // Built once, on the first call, and shared: the actions capture nothing and get the player and
  // the volume as arguments. Each entry holds the tag, the name to log and the action. The logged
  // name may differ from the tag, as with HandDryerTrigger, which logs ToiletTrigger, and an empty
  // one logs nothing.
  static const std::vector<Trigger> kTriggers{
      {"NPCWalkerTrigger",
       {},
       [](G& g, engine::Collider& volume) {
         // Off before the sequence starts, so that walking in again does not start a second one;
         // ResetToilet enables the controller's _npcTrigger for the next lap.
         volume.SetEnabled(false);
         g._gameManager->StartNPC();
       }},
      {"PreviousTrigger", "PreviousTrigger",
       [](G& g, engine::Collider&) { g._gameManager->PreviousToiletReached(); }},
      {"NextTrigger", "NextTrigger",
       [](G& g, engine::Collider&) { g._gameManager->NextToiletReached(); }},
      {"HandDryerTrigger", "ToiletTrigger", &Answer<HandDryer>},
      {"BigHandDryerTrigger", "BigHandDryerTrigger",
       [](G& g, engine::Collider& volume) {
         BigHandDryer& dryer = PropOf<BigHandDryer>(volume);
         // The dryer reacts first, then the player is drawn to its target over 0.3 seconds.
         dryer.OnPlayerEntered(volume);
         g.PullTowards(dryer.target->transform().Position());
       }},
      {"FartTrigger", "PooTrigger",
       [](G&, engine::Collider& volume) {
         auto& sound = PropOf<engine::AudioSource>(volume);
         // Coming back in while the sound still plays does not restart it.
         if (!sound.IsPlaying()) sound.Play();
       }},
      {"SoapTrigger", "SoapTrigger", &Answer<Soap>},
      {"DiarrheaTrigger", "DiarrheaTrigger", &Answer<Diarrhea>},
      {"TungTungTungSahurTrigger", "TungTungTungSahurTrigger", &Answer<TungTungTungSahur>},
      {"CoinInUrinalTrigger", "CoinInUrinalTrigger", &Answer<CoinInUrinal>},
      {"EndTrigger", "EndTrigger",
       [](G& g, engine::Collider&) {
         g._gameManager->End();
         g._audioSource->PlayOneShot(g._endSound);
       }},
      {"NPCHiddenTrigger", "NPCHiddenTrigger",
       [](G& g, engine::Collider& volume) {
         volume.SetEnabled(false);
         // The scene's first hidden character, whichever volume was entered.
         if (NPCHidden* hidden = g.scene().FindFirstObjectByType<NPCHidden>()) {
           hidden->StartAnimation();
         } else {
           throw engine::NullReferenceError(engine::TypeName(typeid(NPCHidden)));
         }
       }},
      {"HoleInToiletTrigger", "HoleInToiletTrigger",
       [](G& g, engine::Collider& volume) {
         // The reload comes two seconds after GameOver begins, and a second entry in that time
         // would begin it again.
         volume.SetEnabled(false);
         g._gameManager->GameOver();
       }},
      {"SkibidiToiletTrigger", "SkibidiToiletTrigger", &Answer<SkibidiToilet>},
      {"TrashesTrigger", "TrashesTrigger", &Answer<Trashes>},
      // Reached by the operation's name, as the rolls' scene object may answer it.
      {"BigToiletPapersTrigger", "BigToiletPapersTrigger",
       [](G&, engine::Collider& volume) {
         volume.gameObject().SendMessage("Show");
         volume.SetEnabled(false);
       }},
      {"FireSprinklerSystemTrigger", "FireSprinklerSystemTrigger", &Answer<FireSprinklerSystem>},
      {"TralaleroTralalaTrigger", {}, &Answer<TralaleroTralala>},
      {"PTDoorTrigger", "PTDoorTrigger", &Answer<PTDoor>},
      {"MiddleFingerTrigger", {}, &Answer<MiddleFinger>},
      {"FlamethrowerTrigger", {}, &Answer<Flamethrower>},
  };
  return kTriggers;
}

// The table entry for a prop that needs nothing beyond being told of the player. A volume without
// that prop makes PropOf throw.
template <class Prop>
void PlayerGameplay::Answer(PlayerGameplay&, engine::Collider& volume) {
  PropOf<Prop>(volume).OnPlayerEntered(volume);
}

void PlayerGameplay::OnTriggerEnter(engine::Collider& other) {
  for (const Trigger& trigger : Triggers()) {
    if (!other.CompareTag(trigger.tag)) continue;
    if (!trigger.log.empty()) Log(trigger.log);
    trigger.action(*this, other);
    return;
  }
}

// Player is switched off during the pull so that its own movement does not work against the tween,
// and comes back on at completion.
void PlayerGameplay::PullTowards(engine::Vector3 target) {
  Player& player = PropOf<Player>(*this);
  // A second pull kills the first, whose completion then never runs; the second re-enables the
  // controller.
  engine::Tween::Kill(&transform());
  player.SetEnabled(false);
  engine::Tween::Move(transform(), target, kPullSeconds)
      .SetEase(engine::Ease::kInSine)
      .OnComplete([player = engine::Ref<Player>(player)] { player->SetEnabled(true); });
}

// The capsule is off while the position is written, because an enabled character controller can
// override a direct move of the transform. It is optional here; without one the player is simply
// moved.
void PlayerGameplay::TeleportTo(engine::Vector3 targetPosition) {
  auto* capsule = GetComponent<engine::CharacterController>();
  if (capsule) capsule->SetEnabled(false);
  transform().SetPosition(targetPosition);
  if (capsule) capsule->SetEnabled(true);
  // Last, with the player already in place. This also switches off the current anomaly, which is
  // why callers trigger the next one after the teleport.
  _gameManager->ResetToilet();
}

// Both the transform and the body's target heading get the yaw, or the smoothing would turn the
// player back to the old heading. Before the player is initialised there is no playerRotation, and
// the transform alone is set. No room reset follows, so the anomaly is left as it is.
void PlayerGameplay::StandAt(engine::Vector3 position, float yaw) {
  Player& player = PropOf<Player>(*this);
  auto* capsule = GetComponent<engine::CharacterController>();
  if (capsule) capsule->SetEnabled(false);
  transform().SetPosition(position);
  transform().SetEulerAngles({0.0f, yaw, 0.0f});
  if (player.playerRotation) player.playerRotation->SetRotation(yaw);
  if (capsule) capsule->SetEnabled(true);
}

// Keeps the player's offset from the floor, its height and its facing, so the jump between
// matching floors does not show. With the next floor at x = 20 and the previous one at x = 0, a
// player at 21.5 lands at 1.5.
void PlayerGameplay::TeleportToEntrance() {
  engine::Debug::Log("Teleporting to entrance");
  const engine::Vector3 p = transform().Position();
  const engine::Vector3 from = _nextFloor->transform().Position();
  const engine::Vector3 to = _previousFloor->transform().Position();
  TeleportTo({to.x + (p.x - from.x), p.y, to.z + (p.z - from.z)});
}

// The same shift the other way: with those floors, a player at 1.5 lands at 21.5.
void PlayerGameplay::TeleportToEnd() {
  engine::Debug::Log("Teleporting to end");
  const engine::Vector3 p = transform().Position();
  const engine::Vector3 from = _previousFloor->transform().Position();
  const engine::Vector3 to = _nextFloor->transform().Position();
  TeleportTo({to.x + (p.x - from.x), p.y, to.z + (p.z - from.z)});
}

void PlayerGameplay::Rotate() {
  Turn(180.0f, *_middleOfThecorridor);
}

// Ends facing the same way as a turn of +180, but the unwrapped target heading goes down: 90
// becomes -90, not 270.
void PlayerGameplay::Rotate2() {
  Turn(-180.0f, *_middleOfThecorridor2);
}

// A half-turn plus a reflection through the point amounts to turning the player about a vertical
// axis there. With the point at x = 10, z = 4, a player at 12, 5 goes to 8, 3; the height stays.
// In a corridor symmetric about that point the view is unchanged.
void PlayerGameplay::Turn(float degrees, const engine::GameObject& mirrorPoint) {
  engine::Debug::Log("Player is rotating 180°");
  Player& player = PropOf<Player>(*this);
  // Before the bootstrap has initialised the player there is no body rotation to turn.
  if (!player.playerRotation) throw engine::NullReferenceError("OrvikPlayerRotation");
  transform().Rotate({0.0f, degrees, 0.0f}, engine::Space::kSelf);
  // The body's target heading follows by the same amount (unwrapped), so no smoothing turn
  // follows the half-turn.
  player.playerRotation->SetRotation(player.playerRotation->GetRotation() + degrees);
  const engine::Vector3 p = transform().Position();
  const engine::Vector3 m = mirrorPoint.transform().Position();
  TeleportTo({2.0f * m.x - p.x, p.y, 2.0f * m.z - p.z});
}

// Two clips picked at random and a pitch within a tenth of normal keep the steps from sounding
// alike. The pitch stays set on the source until the next step.
void PlayerGameplay::PlayFootstepSound() {
  const engine::AudioClipPtr& clip =
      engine::Random::Range(0, 2) == 0 ? _footStepSound01 : _footStepSound02;
  _audioSource->SetPitch(engine::Random::Range(0.9f, 1.1f));
  _audioSource->PlayOneShot(clip, 1.0f);
}
