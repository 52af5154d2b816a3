#include "scenes/home/home_scene.h"

#include "controller/settings/comfort_setup.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "game/localization/language_choice.h"
#include "game/shell/submit_key.h"
#include "scenes/home/home_screen.h"
#include "scenes/kit/room.h"
#include "scenes/kit/rotate_overlay.h"
#include "scenes/kit/sounds.h"

void BuildHomeScene(engine::Scene& scene) {
  // The saved master volume holds on the title screen too, before the game's panel loads it.
  ComfortSetup::ApplySaved();
  // The chosen language, for the table the title screen reads as it wakes.
  LanguageChoice::ApplySaved();
  engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(engine::Color::Black());
  cameraObject.AddComponent<engine::AudioListener>();
  auto& tone = cameraObject.AddComponent<engine::AudioSource>();
  tone.SetClip(kit::Sounds().roomTone);
  tone.SetLoop(true);
  tone.SetVolume(0.25f);
  // Lit as the restroom is, for anything shown in 3D behind the title.
  kit::TiledRoomAmbient(scene, nullptr);
  HomeScreen screen = BuildHomeScreen(scene);
  // Play again is passed by while its card is hidden, Quit on phones.
  screen.canvas->AddComponent<SubmitKey>().buttons = {screen.playButton, screen.anomalyLogButton,
                                                      screen.quitButton, screen.playAgainButton,
                                                      screen.marathonButton};
  kit::BuildRotateOverlay(scene);
}
