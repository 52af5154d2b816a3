#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"

// The title screen: fills the localization database from the shipped table in the player's
// language, labels the screen, pops the tutorial card in and starts the game on Play.
class Home : public engine::ScriptBehaviour {
 public:
  // Loads the texts and labels the headphones advice and the play button.
  void Awake() override;
  // Writes the tutorial card and pops it in.
  void Start() override;

  // Bound to the play button's click: the game scene replaces the title scene.
  void OnClickPlay();

  // The name of the localization resource read on every creation of the title screen.
  static constexpr const char* kLocalizationResource = "Brennick_Localization";
  static constexpr const char* kGameScene = "Game";
  static constexpr float kPopInDuration = 1.0f;
  static constexpr float kPopInOvershoot = 1.70158f;

  // Set with the scene.
  engine::Ref<engine::TextLabel> _textTutorial;
  engine::Ref<engine::GameObject> _tutorial;
  engine::Ref<engine::TextLabel> _textHeadphones;
  engine::Ref<engine::TextLabel> _textPlay;
};
