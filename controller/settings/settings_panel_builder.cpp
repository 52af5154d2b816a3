/*
 * Builds the whole settings panel in a scene: canvas, window frame, pages, footer and on-screen
 * button, then the components that drive them. Objects are recorded in SettingsPanel as they are
 * made, and the second half dereferences those pointers to wire the components, so a control has
 * to exist before the component that uses it. SettingsPages, SettingsNavigation and Settings sit
 * on the canvas object, not on the panel, which is inactive while closed. Listeners hold their
 * component references by value, because they run after the function has returned.
 */
#include "controller/settings/settings_panel_builder.h"

#include <algorithm>

#include "controller/input/key_bindings.h"
#include "controller/input/settings_input/mobile_settings_input_handler.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings.h"
#include "controller/settings/settings_hint.h"
#include "controller/settings/settings_navigation.h"
#include "controller/settings/settings_pages.h"
#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"
#include "engine/ui/canvas.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAlignment;
using namespace settings_panel;

SettingsPanel BuildSettingsPanel(Scene& scene, const SettingsPanelOptions& options) {
  SettingsPanel made;
  // Done before BuildGamePage, which sizes the language list from this value: a request for 12
  // makes room for 8, and 0 or less for 1.
  made.languageItems = std::clamp(options.languageItems, 1, 8);

  GameObject& canvasObject = scene.CreateGameObject("Settings Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  // Scaled by height alone: on a 2340 x 1080 screen the factor is 1080 / 720 = 1.5, which leaves a
  // canvas 1560 units wide and 720 high.
  canvas.SetReferenceResolution(layout::kReference, 1.0f);
  canvas.SetSortingOrder(options.sortingOrder);
  made.canvas = &canvasObject;

  // The panel first, so the settings button (made after it) stays above its backdrop: under
  // touch input the same button closes the panel again.
  GameObject& panel = Child(canvasObject, "Settings Panel");
  // Anchored to both corners with no extra size, so it covers the canvas at any aspect ratio.
  Rect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The backdrop also keeps the pointer from the touch controls underneath.
  AddImage(panel, colors::kBackdrop);
  made.panel = &panel;

  GameObject& window = Child(panel, "Window");
  Rect(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, layout::kWindow);
  AddImage(window, colors::kWindow);

  GameObject& title = Child(window, "Title");
  Rect(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -layout::kTitleTop}, {0, layout::kTitleHeight});
  made.title = &AddText(title, "<b>Settings</b>", 40, TextAlignment::kCenter);
  // Which page of how many, small, at the title's right end, clear of the next-page arrow.
  GameObject& number = Child(window, "Page Number");
  // The right edge sits 12 units left of the next-page arrow, which reaches one title height
  // inward from the padding.
  Rect(number, {1, 1}, {1, 1}, {1, 1},
       {-layout::kPadding - layout::kTitleHeight - 12, -layout::kTitleTop},
       {96, layout::kTitleHeight});
  made.pageNumber =
      &AddText(number, "", layout::kHintSize, TextAlignment::kRight, colors::kHintText);

  // The page arrows on either side of the title.
  GameObject& previousObject = Child(window, "Previous Page Button");
  Rect(previousObject, {0, 1}, {0, 1}, {0, 1}, {layout::kPadding, -layout::kTitleTop},
       {layout::kTitleHeight, layout::kTitleHeight});
  made.previousPageButton = &MakeButton(previousObject, "\u2039", 40);
  GameObject& nextObject = Child(window, "Next Page Button");
  Rect(nextObject, {1, 1}, {1, 1}, {1, 1}, {-layout::kPadding, -layout::kTitleTop},
       {layout::kTitleHeight, layout::kTitleHeight});
  made.nextPageButton = &MakeButton(nextObject, "\u203a", 40);

  // The pages, in the order the arrows turn them.
  DropdownLists lists;
  // Each call fills in its page's pointers in made, which the wiring below relies on, and may add
  // to lists the dropdowns whose open lists are made later.
  BuildGeneralPage(window, made, lists);
  BuildComfortPage(window, made, lists);
  BuildSoundPage(window, made, lists);
  BuildGamePage(window, made, lists);
  BuildKeysPage(window, made, lists);

  GameObject& hintObject = Child(window, "Hint");
  // As wide as the window less three paddings and the close button: in a window 1000 wide with,
  // say, padding 20 and a button 200 wide, the hint runs from 20 to 760 and the button from 780 to
  // 980.
  Rect(hintObject, {0, 0}, {1, 0}, {0, 0}, {layout::kPadding, layout::kFooterBottom},
       {-3 * layout::kPadding - layout::kCloseWidth, layout::kFooterHeight});
  made.hint = &AddText(hintObject, "", layout::kHintSize, TextAlignment::kLeft, colors::kHintText);
  // Sits inside the panel, so its OnEnable refreshes the line when the panel opens.
  auto& hint = hintObject.AddComponent<SettingsHint>();
  hint.inputTypeDropdown = *made.inputTypeDropdown;
  hint.label = *made.hint;

  GameObject& closeObject = Child(window, "Close Button");
  Rect(closeObject, {1, 0}, {1, 0}, {1, 0}, {-layout::kPadding, layout::kFooterBottom},
       {layout::kCloseWidth, layout::kFooterHeight});
  made.closeButton = &MakeButton(closeObject, "Close", layout::kTextSize);

  // The lists last: drawn over the rows they open across.
  for (const DropdownList& list : lists) MakeList(window, list);

  // Being inactive is what closed means here: SettingsPages and SettingsNavigation both test the
  // panel's active state before they read the pad.
  panel.SetActive(false);

  GameObject& openObject = Child(canvasObject, "Settings Button");
  Rect(openObject, {1, 1}, {1, 1}, {1, 1}, {-layout::kOpenButtonMargin, -layout::kOpenButtonMargin},
       {layout::kOpenButtonSize, layout::kOpenButtonSize});
  made.openButton = &MakeButton(openObject, "\u2022\u2022\u2022", 36);
  made.mobileSettingsInputHandler = &openObject.AddComponent<MobileSettingsInputHandler>();
  made.openButtonObject = &openObject;
  // The settings input tuner shows it when touch input is chosen.
  openObject.SetActive(false);

  auto& tuner = canvasObject.AddComponent<SettingsInputTuner>();
  tuner.mobileSettingsInputHandler = *made.mobileSettingsInputHandler;
  made.settingsInputTuner = &tuner;

  // One component serves the controls of the comfort, sound and game pages. The language dropdown
  // is left out, as its options are the game's to fill.
  auto& comfortSetup = canvasObject.AddComponent<ComfortSetup>();
  comfortSetup.headBobSlider = *made.headBobSlider;
  comfortSetup.fieldOfViewSlider = *made.fieldOfViewSlider;
  comfortSetup.invertYToggle = *made.invertYToggle;
  comfortSetup.gamepadLookSpeedSlider = *made.gamepadLookSpeedSlider;
  comfortSetup.reduceFlashingToggle = *made.reduceFlashingToggle;
  comfortSetup.noJumpScaresToggle = *made.noJumpScaresToggle;
  comfortSetup.showMissedAnomalyToggle = *made.showMissedAnomalyToggle;
  comfortSetup.masterVolumeSlider = *made.masterVolumeSlider;
  comfortSetup.effectsVolumeSlider = *made.effectsVolumeSlider;
  comfortSetup.musicVolumeSlider = *made.musicVolumeSlider;
  comfortSetup.captionsDropdown = *made.captionsDropdown;
  comfortSetup.headphonesToggle = *made.headphonesToggle;
  comfortSetup.pauseWithSettingsOpenToggle = *made.pauseWithSettingsOpenToggle;
  comfortSetup.pauseOnFocusLossToggle = *made.pauseOnFocusLossToggle;
  comfortSetup.skipFoundAnomaliesToggle = *made.skipFoundAnomaliesToggle;
  made.comfortSetup = &comfortSetup;

  auto& keyBindingsSetup = canvasObject.AddComponent<KeyBindingsSetup>();
  for (std::size_t i = 0; i < made.keyButtons.size(); ++i) {
    keyBindingsSetup.keyButtons.emplace_back(*made.keyButtons[i]);
    keyBindingsSetup.keyLabels.emplace_back(*made.keyLabels[i]);
  }
  keyBindingsSetup.resetButton = *made.resetKeysButton;
  keyBindingsSetup.message = *made.keysMessage;
  keyBindingsSetup.page = *made.keysPage;
  made.keyBindingsSetup = &keyBindingsSetup;
  engine::Ref<KeyBindingsSetup> keysRef = keyBindingsSetup;
  for (std::size_t i = 0; i < made.keyButtons.size(); ++i) {
    // BuildKeysPage adds the buttons in KeyAction order, so the index is the action's value. It is
    // copied into the listener, so each button keeps its own: the third one captures for value 2.
    const auto action = static_cast<KeyAction>(i);
    made.keyButtons[i]->OnClick().AddPersistentListener(
        [keysRef, action] { keysRef->BeginCapture(action); });
  }
  made.resetKeysButton->OnClick().AddPersistentListener([keysRef] { keysRef->ResetToDefaults(); });

  auto& pages = canvasObject.AddComponent<SettingsPages>();
  using T = SettingsTexts;
  // ShowPage's index counts in this order, so General is 1/5 and going back from it lands on Keys,
  // 5/5. The keys let Relabel look the titles up again; the empty one keeps "Settings" in every
  // language.
  pages.pages = {
      {*made.generalPage, "Settings", ""},
      {*made.comfortPage, T::Get("settings_page_comfort", "Comfort"), "settings_page_comfort"},
      {*made.soundPage, T::Get("settings_page_sound", "Sound"), "settings_page_sound"},
      {*made.gamePage, T::Get("settings_page_game", "Game"), "settings_page_game"},
      {*made.keysPage, T::Get("settings_page_keys", "Keys"), "settings_page_keys"}};
  pages.title = *made.title;
  pages.pageNumber = *made.pageNumber;
  made.settingsPages = &pages;
  engine::Ref<SettingsPages> pagesRef = pages;
  made.previousPageButton->OnClick().AddPersistentListener(
      [pagesRef] { pagesRef->PreviousPage(); });
  made.nextPageButton->OnClick().AddPersistentListener([pagesRef] { pagesRef->NextPage(); });

  auto& navigation = canvasObject.AddComponent<SettingsNavigation>();
  navigation.pages = pages;
  navigation.panel = panel;
  // Reached after the page's own controls. The arrow buttons are in neither group, so the pad
  // turns pages with its shoulder buttons instead.
  navigation.footer = {engine::Ref<engine::Selectable>(*made.closeButton)};
  made.settingsNavigation = &navigation;

  // Comes after ComfortSetup and KeyBindingsSetup, since it takes references to both.
  auto& settings = canvasObject.AddComponent<Settings>();
  settings.sensivitySetup.sensivitySlider = *made.sensivitySlider;
  settings.sensivitySetup.cameraSpeedSmoothHorizontalSlider =
      *made.cameraSpeedSmoothHorizontalSlider;
  settings.sensivitySetup.cameraSpeedSmoothVerticalSlider = *made.cameraSpeedSmoothVerticalSlider;
  settings.inputTypeSetup.inputTypeDropdown = *made.inputTypeDropdown;
  settings.inputTypeSetup.isSaveInputType = options.isSaveInputType;
  settings.settingsField = panel;
  settings._fullScreenToggle = *made.fullScreenToggle;
  settings._qualityDropdown = *made.qualityDropdown;
  settings.comfortSetup = comfortSetup;
  settings.keyBindingsSetup = keyBindingsSetup;
  made.settings = &settings;

  // The scene's bindings of the toggle and the close button.
  engine::Ref<Settings> target = settings;
  made.fullScreenToggle->OnValueChanged().AddPersistentListener(
      [target](bool on) { target->SetOnToggleFullScreen(on); });
  made.closeButton->OnClick().AddPersistentListener([target] { target->CloseSettings(); });
  return made;
}
