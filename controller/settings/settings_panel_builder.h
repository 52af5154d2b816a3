#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class ComfortSetup;
class KeyBindingsSetup;
class MobileSettingsInputHandler;
class Settings;
class SettingsInputTuner;
class SettingsNavigation;
class SettingsPages;

// What BuildSettingsPanel made, for the scene builder's wiring and for tests.
struct SettingsPanel {
  engine::GameObject* canvas = nullptr;  // carries Settings and SettingsInputTuner
  Settings* settings = nullptr;
  SettingsInputTuner* settingsInputTuner = nullptr;
  engine::GameObject* panel = nullptr;  // Settings::settingsField; inactive (closed)
  engine::Slider* sensivitySlider = nullptr;
  engine::Slider* cameraSpeedSmoothHorizontalSlider = nullptr;
  engine::Slider* cameraSpeedSmoothVerticalSlider = nullptr;
  engine::TextLabel* sensivityValue = nullptr;
  engine::TextLabel* horizontalValue = nullptr;
  engine::TextLabel* verticalValue = nullptr;
  engine::Dropdown* inputTypeDropdown = nullptr;
  engine::Toggle* fullScreenToggle = nullptr;
  engine::Dropdown* qualityDropdown = nullptr;
  engine::Button* closeButton = nullptr;
  engine::TextLabel* hint = nullptr;
  // The on-screen settings button; shown by the settings input tuner under touch input only.
  engine::GameObject* openButtonObject = nullptr;
  engine::Button* openButton = nullptr;
  MobileSettingsInputHandler* mobileSettingsInputHandler = nullptr;

  // The window's pages, turned by the arrows beside the title (on the canvas object).
  SettingsPages* settingsPages = nullptr;
  engine::TextLabel* title = nullptr;
  engine::TextLabel* pageNumber = nullptr;  // which page of how many
  engine::Button* previousPageButton = nullptr;
  engine::Button* nextPageButton = nullptr;
  // The pad's focus over the rows of the page shown and the close button (on the canvas object).
  SettingsNavigation* settingsNavigation = nullptr;
  engine::GameObject* generalPage = nullptr;  // everything above
  engine::GameObject* comfortPage = nullptr;
  engine::GameObject* soundPage = nullptr;
  engine::GameObject* gamePage = nullptr;

  // The comfort page (on the canvas object, initialised by Settings).
  ComfortSetup* comfortSetup = nullptr;
  engine::Slider* headBobSlider = nullptr;
  engine::TextLabel* headBobValue = nullptr;
  engine::Slider* fieldOfViewSlider = nullptr;
  engine::TextLabel* fieldOfViewValue = nullptr;
  engine::Toggle* invertYToggle = nullptr;
  engine::Toggle* reduceFlashingToggle = nullptr;
  engine::Toggle* noJumpScaresToggle = nullptr;
  engine::Slider* gamepadLookSpeedSlider = nullptr;  // degrees per second
  engine::Toggle* showMissedAnomalyToggle = nullptr;
  // The sound page.
  engine::Slider* masterVolumeSlider = nullptr;
  engine::Slider* effectsVolumeSlider = nullptr;
  engine::Slider* musicVolumeSlider = nullptr;
  engine::Dropdown* captionsDropdown = nullptr;  // CaptionMode's order
  engine::Toggle* headphonesToggle = nullptr;
  // The game page: the language (its options are the game's to fill), the pause options and
  // skipping the anomalies found.
  engine::Dropdown* languageDropdown = nullptr;
  int languageItems = 0;
  engine::Toggle* pauseWithSettingsOpenToggle = nullptr;
  engine::Toggle* pauseOnFocusLossToggle = nullptr;
  engine::Toggle* skipFoundAnomaliesToggle = nullptr;
  // The key page (KeyBindingsSetup on the canvas object, initialised by Settings): a button per
  // KeyAction in its order, with the label showing the key.
  engine::GameObject* keysPage = nullptr;
  KeyBindingsSetup* keyBindingsSetup = nullptr;
  std::vector<engine::Button*> keyButtons;
  std::vector<engine::TextLabel*> keyLabels;
  engine::Button* resetKeysButton = nullptr;
  engine::TextLabel* keysMessage = nullptr;
};

struct SettingsPanelOptions {
  // Whether the chosen input type is saved and restored (InputTypeSetup::isSaveInputType).
  bool isSaveInputType = true;
  // Above the touch controls, whose canvas keeps the default order 0.
  int sortingOrder = 10;
  // How many options the language dropdown's open list makes room for (at most eight fit).
  int languageItems = 8;
};

// Builds the settings panel's screen-space canvas in a scene under construction: the panel
// (closed) with the sensitivity and two smoothing sliders and their numbers, the input-type
// dropdown, the full-screen toggle, the quality dropdown with the platform's level names, a
// close button and a hint, and the on-screen settings button at the top right. Further pages,
// turned by arrows beside the title, hold the comfort settings (head bob, field of view, invert
// Y, reduce flashing, no jump scares, naming a missed anomaly), the volumes and the captions
// (ComfortSetup, saved in its own section) and the keyboard keys (KeyBindingsSetup). Those pages'
// words come through SettingsTexts, so the game's lookup must be set before the panel is built.
// Everything is wired to Settings and SettingsInputTuner (both on the canvas object) except what
// the bootstrap does: the scene builder sets OrvikBootstrap::settings and
// OrvikBootstrap::settingsInputTuner to the two components returned here.
//
// The frame (window, title, arrows, footer, the settings button) and the wiring are made here;
// each page has its own builder (settings_panel_pages.h), and the measures and rows they share
// are in settings_panel_widgets.h.
//
// Laid out for a 1280 x 720 reference scaled to the screen's height, so a 16:9 screen and a
// phone held in landscape (19.5:9 and the like) both show the whole panel with touch-sized rows.
SettingsPanel BuildSettingsPanel(engine::Scene& scene, const SettingsPanelOptions& options = {});
