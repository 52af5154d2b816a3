/*
 * Builds the pause menu as a canvas with a dimming layer, a centred window, a title and four
 * buttons, and wires each button's click. The PauseMenu component sits on the canvas, which stays
 * active, while the menu under it starts switched off. The settings panel must exist first, as its
 * settings and its input tuner are handed over. The result holds pointers to objects that the
 * scene keeps.
 */
#include "scenes/game/pause_screen.h"

#include <string>

#include "controller/settings/settings_texts.h"
#include "controller/settings/settings_word.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/run_flow/run_exit.h"
#include "game/shell/desktop_only.h"
#include "game/shell/submit_key.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Canvas units of a 1280 x 720 screen, scaled by its height, like the settings panel's.
constexpr Vector2 kPauseReference{1280.0f, 720.0f};
// Over the settings panel (10), which the menu makes way for while it is open.
constexpr int kPauseSortingOrder = 11;
// Measured down from the window's top, the buttons begin at 128, 216, 304 and 392, with gaps of
// 16, and the last ends at 464 in a window 500 high. A fifth would begin at 480 and need a taller
// window.
constexpr float kPauseButtonWidth = 360.0f;
constexpr float kPauseButtonHeight = 72.0f;
constexpr float kPauseButtonStep = 88.0f;
constexpr float kPauseFirstButtonTop = 128.0f;

constexpr Color kPauseDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPauseWindow{0.11f, 0.12f, 0.14f, 0.97f};
constexpr Color kPauseButton{0.26f, 0.29f, 0.34f, 1.0f};
constexpr Color kPauseFirstButton{0.20f, 0.62f, 0.36f, 1.0f};
constexpr Color kPauseText{0.94f, 0.95f, 0.97f, 1.0f};

// The pivot is the top centre, so with anchors at the parent's top a position of -24 puts the
// upper edge 24 units below it.
GameObject& PauseRect(engine::Scene& scene, const char* name, GameObject& parent, Vector2 anchorMin,
                      Vector2 anchorMax, Vector2 position, Vector2 size) {
  GameObject& object = scene.CreateGameObject(name, &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout(anchorMin, anchorMax, {0.5f, 1.0f},
                                                         position, size);
  return object;
}

// Its words stay in the game's language, through a change of language too.
engine::TextLabel& PauseText(engine::Scene& scene, GameObject& parent, const SettingsWords& words,
                             float size, std::string before = {}, std::string after = {}) {
  GameObject& object = scene.CreateGameObject("Text", &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                         {0, 0});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(size);
  label.SetAlignment(engine::TextAlignment::kCenter);
  label.SetColor(kPauseText);
  // The text before and after, such as the title's bold tags, is handed over apart from the word,
  // so that a change of language can swap the word alone.
  SettingsWord::Keep(label, words, std::move(before), std::move(after));
  return label;
}

// The index sets both place and colour: 0 is the top button and the one with the accent colour.
engine::Button& MenuButton(engine::Scene& scene, GameObject& window, const char* name, int index,
                           const SettingsWords& text) {
  GameObject& object =
      PauseRect(scene, name, window, {0.5f, 1.0f}, {0.5f, 1.0f},
                {0, -(kPauseFirstButtonTop + kPauseButtonStep * static_cast<float>(index))},
                {kPauseButtonWidth, kPauseButtonHeight});
  object.AddComponent<engine::Image>().SetColor(index == 0 ? kPauseFirstButton : kPauseButton);
  auto& button = object.AddComponent<engine::Button>();
  PauseText(scene, object, text, 32);
  return button;
}

}  // namespace

PauseScreen BuildPauseScreen(engine::Scene& scene, const SettingsPanel& panel) {
  PauseScreen made;
  GameObject& canvasObject = scene.CreateGameObject("Pause Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(kPauseReference, 1.0f);
  canvas.SetSortingOrder(kPauseSortingOrder);

  GameObject& menu = scene.CreateGameObject("Pause Menu", &canvasObject.transform());
  menu.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                       {0, 0});
  // The dimmed room behind, which also keeps the pointer from the touch controls.
  menu.AddComponent<engine::Image>().SetColor(kPauseDim);
  made.menu = &menu;

  GameObject& window = scene.CreateGameObject("Pause Window", &menu.transform());
  window.AddComponent<engine::RectTransform>().SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                         {0, 0}, {440, 500});
  window.AddComponent<engine::Image>().SetColor(kPauseWindow);
  // Stretched across the window and 72 high from 24 down, the title ends at 96, which is 32 above
  // the first button.
  GameObject& title = PauseRect(scene, "Pause Title", window, {0, 1}, {1, 1}, {0, -24}, {0, 72});
  made.title = &PauseText(scene, title, SettingsWords("pause_title", "Paused"), 48, "<b>", "</b>");

  made.resume = &MenuButton(scene, window, "Resume", 0, SettingsWords("pause_resume", "Resume"));
  made.settings =
      &MenuButton(scene, window, "Settings", 1, SettingsWords("pause_settings", "Settings"));
  made.backToTitle = &MenuButton(scene, window, "Back To Title", 2,
                                 SettingsWords("pause_back_to_title", "Back to title"));
  made.quit = &MenuButton(scene, window, "Quit", 3, SettingsWords("pause_quit", "Quit"));
  // Phones and the web player are left by their own means.
  made.quit->gameObject().AddComponent<DesktopOnly>();

  auto& submit = menu.AddComponent<SubmitKey>();
  submit.buttons = {*made.resume, *made.settings, *made.backToTitle, *made.quit};
  // Switched off only once it is filled. PauseMenu is added to the canvas, outside the part that
  // sleeps, so it can still run and open the menu.
  menu.SetActive(false);

  auto& pause = canvasObject.AddComponent<PauseMenu>();
  pause.menu = menu;
  pause.settings = *panel.settings;
  pause.settingsInputTuner = *panel.settingsInputTuner;
  made.pauseMenu = &pause;

  // Each listener keeps its own copy of this reference, so nothing local is needed when a click
  // comes after the function has returned.
  engine::Ref<PauseMenu> target = pause;
  made.resume->OnClick().AddPersistentListener([target] { target->Resume(); });
  made.settings->OnClick().AddPersistentListener([target] { target->OpenSettings(); });
  made.backToTitle->OnClick().AddPersistentListener([target] {
    // The pause is ended first, so that the way to the title does not start from a paused game.
    target->Resume();
    ReturnToTitle();
  });
  made.quit->OnClick().AddPersistentListener([] { QuitGame(); });
  return made;
}
