// The end of a run (the ending and game over), the black fades, and the walking character's
// opening sequence.
#include "controller/move/orvik_camera_rotation.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/anomalies/infinite_pee.h"
#include "game/run_events/run_events.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/npc.h"
#include "game/run_flow/player_gameplay.h"
#include "game/run_flow/run_exit.h"

namespace {
constexpr float kFadeSeconds = 2.0f;
// End goes black at once and waits this long, while GameOver waits for its fade to complete.
constexpr float kFollowUpSeconds = 2.0f;
}  // namespace

void GameManager::DisableControls() {
  // Behaviour scripts only: the player's audio source, capsule and animators keep working, so the
  // end sound still plays.
  for (engine::ScriptBehaviour* script :
       _playerGameplay->gameObject().GetComponents<engine::ScriptBehaviour>()) {
    script->SetEnabled(false);
  }
  // The head-bob clip's step event stops along with the camera's animator.
  if (engine::Camera* camera = engine::Camera::Main()) {
    if (auto* animator = camera->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  }
  if (auto* rotation = scene().FindFirstObjectByType<OrvikCameraRotation>()) {
    rotation->SetEnabled(false);
  }
}

void GameManager::End() {
  engine::Debug::Log("End reached for goal: " + std::to_string(_endToiletId));
  // Sent before isMarathonRun changes below, since the second value tells whether a marathon
  // follows. A first run to 16 with marathon mode on sends 16 and true; the marathon itself sends
  // 64 and false.
  RunEvents::ending.Invoke({_endToiletId, _enableMarathonMode && !isMarathonRun});
  DisableControls();
  _blackScreen->SetAlpha(1.0f);
  _blackScreen->gameObject().SetActive(true);

  std::function<void()> followUp;
  if (_enableMarathonMode && !isMarathonRun) {
    engine::Debug::Log("<color=cyan>Marathon Mode: Starting 64-toilet run!</color>");
    // The static flag outlives the scene load, and Start of the reloaded scene then sets the goal
    // to 64.
    isMarathonRun = true;
    followUp = [] { ReloadActiveScene(); };
  } else {
    if (isMarathonRun) {
      engine::Debug::Log("<color=gold>Marathon completed (64 toilets)! Going to home...</color>");
    }
    followUp = [] { ReturnToTitle(); };
  }
  engine::Tween::DelayedCall(kFollowUpSeconds, std::move(followUp)).SetId(this);
}

// The black screen fades in for two seconds after the fail screen goes up, and the reload waits
// for that fade. The counter starts again at 0, but a marathon stays a marathon because its flag
// is static.
void GameManager::GameOver() {
  RunEvents::gameOver.Invoke({_toiletId});
  _audioSource->PlayOneShot(_failSound);
  DisableControls();
  _failScreen->gameObject().SetActive(true);
  TransitionIn([] { ReloadActiveScene(); });
}

// Static, so the delayed callbacks that call it need not capture the controller.
void GameManager::ReloadActiveScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().BuildIndex());
}

void GameManager::TransitionIn(std::function<void()> onComplete) {
  engine::CanvasGroup* screen = &*_blackScreen;
  screen->gameObject().SetActive(true);
  screen->SetAlpha(0.0f);
  // The fade is keyed on the screen, so a new one replaces a fade still under way instead of both
  // writing the alpha. The replaced fade's onComplete is then not called.
  engine::Tween::Kill(screen);
  // Runs on unscaled time, unlike the fade in TransitionOut, so a changed time scale does not hold
  // up the reload after a game over.
  engine::Tween::To([screen] { return screen->Alpha(); },
                    [screen](float a) { screen->SetAlpha(a); }, 1.0f, kFadeSeconds)
      .SetEase(engine::Ease::kLinear)
      .SetUnscaled()
      .SetId(screen)
      .OnComplete([onComplete = std::move(onComplete)] {
        // The default argument is an empty function, and calling one would throw.
        if (onComplete) onComplete();
      });
}

void GameManager::TransitionOut(std::function<void()> onComplete) {
  engine::Debug::Log("Transition Out Started");
  engine::CanvasGroup* screen = &*_blackScreen;
  screen->gameObject().SetActive(false);
  screen->gameObject().SetActive(true);
  screen->SetAlpha(1.0f);
  engine::Tween::Kill(screen);
  engine::Tween::To([screen] { return screen->Alpha(); },
                    [screen](float a) { screen->SetAlpha(a); }, 0.0f, kFadeSeconds)
      .SetEase(engine::Ease::kLinear)
      .SetId(screen)
      .OnComplete([screen, onComplete = std::move(onComplete)] {
        // Switched off before the callback: a callback that starts TransitionIn needs the screen
        // to stay active afterwards.
        screen->gameObject().SetActive(false);
        if (onComplete) onComplete();
      });
}

// Timeline from the moment the player sets it off: the flush at 0 s, the door open and the walk
// begun at 0.8 s, the hint at 1 s on toilet 0, the peeing sound at 4 s.
void GameManager::StartNPC() {
  HideTutoMessage();
  _toiletFlush->Play();
  // The delayed steps count real time and are keyed on this controller: a room reset does not
  // cancel them, the end of the scene does.
  engine::Tween::DelayedCall(4.0f, [this] {
    _normalPee->Play();
    // Tested when the delay is over, so it is the state of the room at that moment that counts.
    if (_infinitePee->gameObject().ActiveInHierarchy()) _infinitePee->PlaySound();
  }).SetId(this);
  // The first toilet's hint that nothing is wrong; a practice lap's room is what it is.
  if (_toiletId == 0 && !Practising()) {
    engine::Tween::DelayedCall(1.0f, [this] { TutorialNoAnomaly(); }).SetId(this);
  }

  if (auto* animator = npc->GetComponent<engine::Animator>()) {
    animator->SetEnabled(true);
    // The animator runs for 0.1 s and is off again before the door's 0.8 s turn ends and StartWalk
    // is called. The Ref is tested in case the animator has gone by then.
    engine::Tween::DelayedCall(0.1f, [animator = engine::Ref<engine::Animator>(animator)] {
      if (animator) animator->SetEnabled(false);
    }).SetId(this);
  }
  engine::Tween::Rotate(_toiletDoor->transform(), {0.0f, 0.0f, 0.0f}, 0.8f)
      .SetEase(engine::Ease::kOutSine)
      .OnComplete([this] { npc->StartWalk(); });
  HideTutorial();
}
