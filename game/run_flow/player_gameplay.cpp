/*
 * Turns trigger entries into actions and moves the player's object between laps. OnTriggerEnter
 * passes the exits, the endings and the character's start to the GameManager, and starts the props
 * itself, mostly through behaviours found beside the entered volume. In the other direction, the
 * teleports and half-turns work out a matching position and finish in TeleportTo, which calls
 * GameManager::ResetToilet once the player stands there. Awake has to find the manager and the
 * audio source before any of this runs.
 */
#include "game/run_flow/player_gameplay.h"

#include <string_view>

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

// Volumes whose collider is disabled here react once, until something enables them again; the
// others react to every entry.
void PlayerGameplay::OnTriggerEnter(engine::Collider& other) {
  // Tested in this order; the first match decides and any other tag is ignored.
  if (other.CompareTag("NPCWalkerTrigger")) {
    // Disabled first, because a second StartNPC would schedule all its timed steps again.
    other.SetEnabled(false);
    _gameManager->StartNPC();
  } else if (other.CompareTag("PreviousTrigger")) {
    Log("PreviousTrigger");
    _gameManager->PreviousToiletReached();
  } else if (other.CompareTag("NextTrigger")) {
    Log("NextTrigger");
    _gameManager->NextToiletReached();
  } else if (other.CompareTag("HandDryerTrigger")) {
    Log("ToiletTrigger");
    PropOf<HandDryer>(other).PlaySound();
  } else if (other.CompareTag("BigHandDryerTrigger")) {
    Log("BigHandDryerTrigger");
    // This volume carries both dryer behaviours: BigHandDryer supplies the action and the pull's
    // target, HandDryer the sound.
    BigHandDryer& dryer = PropOf<BigHandDryer>(other);
    dryer.Play();
    PropOf<HandDryer>(other).PlaySound();
    PullTowards(dryer.target->transform().Position());
  } else if (other.CompareTag("FartTrigger")) {
    Log("PooTrigger");
    auto& sound = PropOf<engine::AudioSource>(other);
    // Walking in again while the sound plays does not restart it.
    if (!sound.IsPlaying()) sound.Play();
  } else if (other.CompareTag("SoapTrigger")) {
    Log("SoapTrigger");
    PropOf<Soap>(other).Active();
  } else if (other.CompareTag("DiarrheaTrigger")) {
    Log("DiarrheaTrigger");
    PropOf<Diarrhea>(other).StartDiarrhea();
  } else if (other.CompareTag("TungTungTungSahurTrigger")) {
    Log("TungTungTungSahurTrigger");
    PropOf<TungTungTungSahur>(other).PlaySound();
  } else if (other.CompareTag("CoinInUrinalTrigger")) {
    Log("CoinInUrinalTrigger");
    PropOf<CoinInUrinal>(other).StartCoinInUrinal();
  } else if (other.CompareTag("EndTrigger")) {
    Log("EndTrigger");
    _gameManager->End();
    // End has already disabled this script, but that does not cut short the running call, and the
    // audio source is not among the disabled scripts.
    _audioSource->PlayOneShot(_endSound);
  } else if (other.CompareTag("NPCHiddenTrigger")) {
    Log("NPCHiddenTrigger");
    other.SetEnabled(false);
    // The scene's first hidden character, whichever volume was entered.
    if (NPCHidden* hidden = scene().FindFirstObjectByType<NPCHidden>()) {
      hidden->StartAnimation();
    } else {
      throw engine::NullReferenceError(engine::TypeName(typeid(NPCHidden)));
    }
  } else if (other.CompareTag("HoleInToiletTrigger")) {
    Log("HoleInToiletTrigger");
    // Disabled first: a second GameOver would play the fail sound again and restart the fade from
    // clear, putting off the reload.
    other.SetEnabled(false);
    _gameManager->GameOver();
  } else if (other.CompareTag("SkibidiToiletTrigger")) {
    Log("SkibidiToiletTrigger");
    other.SetEnabled(false);
    PropOf<SkibidiToilet>(other).Play();
  } else if (other.CompareTag("TrashesTrigger")) {
    Log("TrashesTrigger");
    PropOf<Trashes>(other).Spawn10Trashes();
    other.SetEnabled(false);
  } else if (other.CompareTag("BigToiletPapersTrigger")) {
    Log("BigToiletPapersTrigger");
    // The receiver is found by the method's name at run time, so the compiler will not notice if
    // Show is renamed there.
    other.gameObject().SendMessage("Show");
    other.SetEnabled(false);
  } else if (other.CompareTag("FireSprinklerSystemTrigger")) {
    Log("FireSprinklerSystemTrigger");
    PropOf<FireSprinklerSystem>(other).Activate();
  } else if (other.CompareTag("TralaleroTralalaTrigger")) {
    PropOf<TralaleroTralala>(other).PlaySound();
  } else if (other.CompareTag("PTDoorTrigger")) {
    Log("PTDoorTrigger");
    PropOf<PTDoor>(other).Play();
  } else if (other.CompareTag("MiddleFingerTrigger")) {
    PropOf<MiddleFinger>(other).Play();
  } else if (other.CompareTag("FlamethrowerTrigger")) {
    PropOf<Flamethrower>(other).Play();
  }
}

// Player is off for the 0.3 s of the pull so that its own movement does not work against the
// tween, and the completion gives control back.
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

// The capsule is off while the position is set, so that the jump is not handled as a move through
// the level. ResetToilet comes last, so the room is reset with the player already in the new
// place. An object without a capsule is simply moved.
void PlayerGameplay::TeleportTo(engine::Vector3 targetPosition) {
  auto* capsule = GetComponent<engine::CharacterController>();
  if (capsule) capsule->SetEnabled(false);
  transform().SetPosition(targetPosition);
  if (capsule) capsule->SetEnabled(true);
  _gameManager->ResetToilet();
}

// Keeps the player's offset from the floor piece, so the view carries on unbroken. With _nextFloor
// at x 10, _previousFloor at x 0 and the player at x 11.5, the new x is 0 + (11.5 - 10) = 1.5.
// Height and heading stay the same.
void PlayerGameplay::TeleportToEntrance() {
  engine::Debug::Log("Teleporting to entrance");
  const engine::Vector3 p = transform().Position();
  const engine::Vector3 from = _nextFloor->transform().Position();
  const engine::Vector3 to = _previousFloor->transform().Position();
  TeleportTo({to.x + (p.x - from.x), p.y, to.z + (p.z - from.z)});
}

// The reverse of TeleportToEntrance: with the same floors, x 1.5 goes back to 11.5.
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

// A turn of -180 degrees faces the same way as +180; the sign shows only in the unwrapped target
// heading, where the two end 360 degrees apart.
void PlayerGameplay::Rotate2() {
  Turn(-180.0f, *_middleOfThecorridor2);
}

// Turning the heading by half a circle and mirroring the position through the point together make
// one rotation about the vertical line there, so a symmetrical corridor looks the same afterwards.
// The missing-rotation check comes before any change, so a failure leaves the player unturned.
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
  // Mirrors x and z only: with the point at x 5, a player at x 3 lands at 2 * 5 - 3 = 7.
  TeleportTo({2.0f * m.x - p.x, p.y, 2.0f * m.z - p.z});
}

// A random choice of two clips and a pitch within 10 percent of normal keep the steps from
// sounding alike. The pitch is set on the source, not on the clip, so it has to be set before the
// clip is played.
void PlayerGameplay::PlayFootstepSound() {
  const engine::AudioClipPtr& clip =
      engine::Random::Range(0, 2) == 0 ? _footStepSound01 : _footStepSound02;
  _audioSource->SetPitch(engine::Random::Range(0.9f, 1.1f));
  _audioSource->PlayOneShot(clip, 1.0f);
}
