#include "controller/settings/settings_panel_builder.h"

#include <string>

#include "controller/input/key_bindings.h"
#include "controller/input/settings_input/mobile_settings_input_handler.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings.h"
#include "controller/settings/settings_hint.h"
#include "controller/settings/settings_navigation.h"
#include "controller/settings/settings_pages.h"
#include "controller/settings/settings_texts.h"
#include "controller/settings/slider_value_text.h"
#include "engine/core/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::TextAlignment;
using engine::TextLabel;
using engine::Vector2;

namespace {

// Canvas units of the 1280 x 720 reference, scaled with the screen's height: 720 units are
// always the whole height, and the width is at least 960 (4:3) and 1280 or more on the 16:9 and
// phone screens the panel is made for. Rows are 72 units high, about 7 mm on a phone in
// landscape, which is a comfortable finger target.
namespace layout {
constexpr Vector2 kReference{1280, 720};
constexpr Vector2 kWindow{860, 680};
constexpr float kPadding = 32;
constexpr float kTitleTop = 14;
constexpr float kTitleHeight = 56;
constexpr float kFirstRowTop = 84;
constexpr float kRowHeight = 72;
constexpr float kRowStep = 82;
constexpr float kLabelWidth = 300;
constexpr float kKeyLabelWidth = 150;
constexpr float kControlLeft = 310;
constexpr float kControlWidth = 380;
constexpr float kValueWidth = 96;
constexpr float kHandleWidth = 36;
constexpr float kTrackHeight = 12;
constexpr float kToggleSize = 64;
constexpr float kItemHeight = 64;
constexpr float kFooterBottom = 18;
constexpr float kFooterHeight = 72;
constexpr float kCloseWidth = 200;
constexpr float kOpenButtonSize = 96;
constexpr float kOpenButtonMargin = 24;
constexpr float kTextSize = 30;
constexpr float kHintSize = 24;
}  // namespace layout

namespace colors {
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kWindow{0.11f, 0.12f, 0.14f, 0.97f};
constexpr Color kControl{0.22f, 0.24f, 0.28f, 1.0f};
constexpr Color kList{0.17f, 0.19f, 0.22f, 1.0f};
constexpr Color kAccent{0.35f, 0.68f, 0.95f, 1.0f};
constexpr Color kHandle{0.92f, 0.93f, 0.95f, 1.0f};
constexpr Color kText{0.94f, 0.95f, 0.97f, 1.0f};
constexpr Color kHintText{0.66f, 0.69f, 0.74f, 1.0f};
constexpr Color kButton{0.26f, 0.29f, 0.34f, 0.9f};
constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

RectTransform& Rect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 sizeDelta) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetLayout(anchorMin, anchorMax, pivot, position, sizeDelta);
  return rect;
}

GameObject& Child(GameObject& parent, std::string name) {
  return parent.scene().CreateGameObject(std::move(name), &parent.transform());
}

Image& AddImage(GameObject& object, Color color) {
  auto& image = object.AddComponent<Image>();
  image.SetColor(color);
  return image;
}

TextLabel& AddText(GameObject& object, std::string text, float size, TextAlignment alignment,
                   Color color = colors::kText) {
  auto& label = object.AddComponent<TextLabel>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetColor(color);
  return label;
}

// A label that fills its parent, inset horizontally.
TextLabel& FillText(GameObject& parent, std::string name, std::string text, float size,
                    TextAlignment alignment, float inset = 0) {
  GameObject& object = Child(parent, std::move(name));
  Rect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, 0});
  return AddText(object, std::move(text), size, alignment);
}

// The sound page's row of the captions dropdown, below the three volumes.
constexpr int kCaptionsRow = 3;

float RowTop(int row) {
  return -(layout::kFirstRowTop + layout::kRowStep * static_cast<float>(row));
}

// One row of the window: a label on the left and the control's area to its right.
GameObject& Row(GameObject& window, int row, const std::string& name, const std::string& text) {
  GameObject& object = Child(window, name + " Row");
  Rect(object, {0, 1}, {1, 1}, {0.5f, 1}, {0, RowTop(row)},
       {-2 * layout::kPadding, layout::kRowHeight});
  GameObject& label = Child(object, name + " Label");
  Rect(label, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {layout::kLabelWidth, 0});
  AddText(label, text, layout::kTextSize, TextAlignment::kLeft);
  return object;
}

GameObject& Control(GameObject& row, const std::string& name, Vector2 size) {
  GameObject& object = Child(row, name);
  Rect(object, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {layout::kControlLeft, 0}, size);
  return object;
}

struct SliderParts {
  engine::Slider* slider;
  TextLabel* value;
};

// Track, fill and handle; the whole row-high control takes the pointer, so a finger need not
// hit the thin track. The number at the row's end follows the value.
SliderParts MakeSlider(GameObject& window, int row, const std::string& name,
                       const std::string& text) {
  GameObject& rowObject = Row(window, row, name, text);
  GameObject& object =
      Control(rowObject, name + " Slider", {layout::kControlWidth, layout::kRowHeight});
  AddImage(object, colors::kClear);
  auto& slider = object.AddComponent<engine::Slider>();

  GameObject& track = Child(object, "Background");
  Rect(track, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, layout::kTrackHeight});
  AddImage(track, colors::kControl);

  GameObject& fillArea = Child(object, "Fill Area");
  Rect(fillArea, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0},
       {-layout::kHandleWidth, layout::kTrackHeight});
  GameObject& fill = Child(fillArea, "Fill");
  auto& fillRect = Rect(fill, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  AddImage(fill, colors::kAccent);

  GameObject& handleArea = Child(object, "Handle Slide Area");
  Rect(handleArea, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-layout::kHandleWidth, 0});
  GameObject& handle = Child(handleArea, "Handle");
  auto& handleRect =
      Rect(handle, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {layout::kHandleWidth, 56});
  AddImage(handle, colors::kHandle);

  slider.SetFillRect(&fillRect);
  slider.SetHandleRect(&handleRect);

  GameObject& valueObject = Child(rowObject, name + " Value");
  Rect(valueObject, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {layout::kValueWidth, 0});
  TextLabel& value = AddText(valueObject, "", layout::kTextSize, TextAlignment::kRight);
  auto& follower = valueObject.AddComponent<SliderValueText>();
  follower.slider = slider;
  follower.label = value;
  return {&slider, &value};
}

// The dropdown in its row; its list is a template under the window, made last by the caller so
// that the open list is drawn over (and takes the pointer before) the rows it covers.
engine::Dropdown& MakeDropdown(GameObject& window, int row, const std::string& name,
                               const std::string& text) {
  GameObject& rowObject = Row(window, row, name, text);
  GameObject& object =
      Control(rowObject, name + " Dropdown", {layout::kControlWidth, layout::kItemHeight});
  AddImage(object, colors::kControl);
  auto& dropdown = object.AddComponent<engine::Dropdown>();
  dropdown.SetCaptionText(
      &FillText(object, "Label", "", layout::kTextSize, TextAlignment::kLeft, 16));
  GameObject& arrow = Child(object, "Arrow");
  Rect(arrow, {1, 0}, {1, 1}, {1, 0.5f}, {-12, 0}, {40, 0});
  AddText(arrow, "\u2193", layout::kTextSize, TextAlignment::kCenter);
  dropdown.SetItemHeight(layout::kItemHeight);
  dropdown.SetItemStyle({colors::kList, colors::kText, layout::kTextSize});
  return dropdown;
}

// The open list of a dropdown in `row`, below the dropdown or, with `upwards`, above it.
void MakeList(GameObject& window, engine::Dropdown& dropdown, int row, int items, bool upwards) {
  GameObject& list = Child(window, dropdown.gameObject().Name() + " List");
  const float height = layout::kItemHeight * static_cast<float>(items);
  const float rowMiddle = RowTop(row) - layout::kRowHeight / 2;
  const float top =
      upwards ? rowMiddle + layout::kItemHeight / 2 + height : rowMiddle - layout::kItemHeight / 2;
  auto& rect = Rect(list, {0, 1}, {0, 1}, {0, 1}, {layout::kPadding + layout::kControlLeft, top},
                    {layout::kControlWidth, height});
  AddImage(list, colors::kList);
  list.SetActive(false);
  dropdown.SetTemplate(&rect);
}

engine::Toggle& MakeToggle(GameObject& window, int row, const std::string& name,
                           const std::string& text) {
  GameObject& rowObject = Row(window, row, name, text);
  GameObject& toggleObject =
      Control(rowObject, name + " Toggle", {layout::kToggleSize, layout::kToggleSize});
  engine::Image& box = AddImage(toggleObject, colors::kControl);
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&box);
  GameObject& check = Child(toggleObject, "Checkmark");
  Rect(check, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -24});
  toggle.SetCheckmark(&AddImage(check, colors::kAccent));
  return toggle;
}

// A toggle whose words take the row's width, the box at its right end: for the longer options.
engine::Toggle& MakeWideToggle(GameObject& window, int row, const std::string& name,
                               const std::string& text) {
  engine::Toggle& toggle = MakeToggle(window, row, name, text);
  auto* box = toggle.gameObject().GetComponent<RectTransform>();
  box->SetLayout({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0},
                 {layout::kToggleSize, layout::kToggleSize});
  if (engine::Transform* label = toggle.transform().Parent()->Find(name + " Label")) {
    label->gameObject().GetComponent<RectTransform>()->SetSizeDelta(
        {layout::kWindow.x - 2 * layout::kPadding - layout::kToggleSize - 16, 0});
  }
  return toggle;
}

// Seven rows fit above the footer only a row's height apart (no gap between them), as the
// comfort page has them.
void CloseUpRows(GameObject& page) {
  int row = 0;
  for (engine::Transform* child : page.transform().Children()) {
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    rect->SetAnchoredPosition({0, -(layout::kFirstRowTop + layout::kRowHeight * row++)});
  }
}

// A page of the window: fills it, so its rows sit where the window's own would.
GameObject& Page(GameObject& window, const std::string& name) {
  GameObject& page = Child(window, name + " Page");
  Rect(page, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return page;
}

engine::Button& MakeButton(GameObject& object, const std::string& text, float textSize) {
  AddImage(object, colors::kButton);
  auto& button = object.AddComponent<engine::Button>();
  FillText(object, "Text", text, textSize, TextAlignment::kCenter);
  return button;
}

}  // namespace

SettingsPanel BuildSettingsPanel(Scene& scene, const SettingsPanelOptions& options) {
  SettingsPanel made;

  GameObject& canvasObject = scene.CreateGameObject("Settings Canvas");
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(layout::kReference, 1.0f);
  canvas.SetSortingOrder(options.sortingOrder);
  made.canvas = &canvasObject;

  // The panel first, so the settings button (made after it) stays above its backdrop: under
  // touch input the same button closes the panel again.
  GameObject& panel = Child(canvasObject, "Settings Panel");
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

  // The page arrows on either side of the title.
  GameObject& previousObject = Child(window, "Previous Page Button");
  Rect(previousObject, {0, 1}, {0, 1}, {0, 1}, {layout::kPadding, -layout::kTitleTop},
       {layout::kTitleHeight, layout::kTitleHeight});
  made.previousPageButton = &MakeButton(previousObject, "\u2039", 40);
  GameObject& nextObject = Child(window, "Next Page Button");
  Rect(nextObject, {1, 1}, {1, 1}, {1, 1}, {-layout::kPadding, -layout::kTitleTop},
       {layout::kTitleHeight, layout::kTitleHeight});
  made.nextPageButton = &MakeButton(nextObject, "\u203a", 40);

  GameObject& general = Page(window, "General");
  made.generalPage = &general;

  const SliderParts sensitivity = MakeSlider(general, 0, "Sensitivity", "Look sensitivity");
  const SliderParts horizontal = MakeSlider(general, 1, "Horizontal Smoothing", "Turn smoothing");
  const SliderParts vertical = MakeSlider(general, 2, "Vertical Smoothing", "Tilt smoothing");
  made.sensivitySlider = sensitivity.slider;
  made.cameraSpeedSmoothHorizontalSlider = horizontal.slider;
  made.cameraSpeedSmoothVerticalSlider = vertical.slider;
  made.sensivityValue = sensitivity.value;
  made.horizontalValue = horizontal.value;
  made.verticalValue = vertical.value;

  engine::Dropdown& inputType = MakeDropdown(general, 3, "Input Type", "Controls");
  made.inputTypeDropdown = &inputType;

  engine::Toggle& toggle = MakeToggle(general, 4, "Full Screen", "Full screen");
  made.fullScreenToggle = &toggle;

  engine::Dropdown& quality = MakeDropdown(general, 5, "Quality", "Quality");
  made.qualityDropdown = &quality;

  GameObject& comfort = Page(window, "Comfort");
  made.comfortPage = &comfort;
  using T = SettingsTexts;
  const SliderParts headBob =
      MakeSlider(comfort, 0, "Head Bob", T::Get("settings_head_bob", "Head bob"));
  headBob.value->gameObject().GetComponent<SliderValueText>()->decimals = 2;
  const SliderParts fieldOfView =
      MakeSlider(comfort, 1, "Field Of View", T::Get("settings_field_of_view", "Field of view"));
  fieldOfView.value->gameObject().GetComponent<SliderValueText>()->decimals = 0;
  made.headBobSlider = headBob.slider;
  made.headBobValue = headBob.value;
  made.fieldOfViewSlider = fieldOfView.slider;
  made.fieldOfViewValue = fieldOfView.value;
  made.invertYToggle =
      &MakeToggle(comfort, 2, "Invert Y", T::Get("settings_invert_y", "Invert look up/down"));
  made.reduceFlashingToggle = &MakeToggle(comfort, 3, "Reduce Flashing",
                                          T::Get("settings_reduce_flashing", "Reduce flashing"));
  made.noJumpScaresToggle = &MakeToggle(comfort, 4, "No Jump Scares",
                                        T::Get("settings_no_jump_scares", "No jump scares"));
  const SliderParts padLook =
      MakeSlider(comfort, 5, "Gamepad Look", T::Get("settings_gamepad_look", "Gamepad look speed"));
  padLook.value->gameObject().GetComponent<SliderValueText>()->decimals = 0;
  made.gamepadLookSpeedSlider = padLook.slider;
  made.showMissedAnomalyToggle = &MakeToggle(
      comfort, 6, "Missed Anomaly", T::Get("settings_name_missed", "Name missed anomalies"));
  CloseUpRows(comfort);

  GameObject& sound = Page(window, "Sound");
  made.soundPage = &sound;
  const SliderParts master =
      MakeSlider(sound, 0, "Master Volume", T::Get("settings_master_volume", "Master volume"));
  const SliderParts effects =
      MakeSlider(sound, 1, "Effects Volume", T::Get("settings_effects_volume", "Effects volume"));
  const SliderParts music =
      MakeSlider(sound, 2, "Music Volume", T::Get("settings_music_volume", "Music and themes"));
  for (const SliderParts* parts : {&master, &effects, &music}) {
    parts->value->gameObject().GetComponent<SliderValueText>()->decimals = 2;
  }
  made.masterVolumeSlider = master.slider;
  made.effectsVolumeSlider = effects.slider;
  made.musicVolumeSlider = music.slider;
  // The captions sit with the sounds they describe; the comfort page is full.
  engine::Dropdown& captions =
      MakeDropdown(sound, kCaptionsRow, "Captions", T::Get("settings_captions", "Captions"));
  made.captionsDropdown = &captions;

  // The key page: two actions a row, the reset button beside the last, the message below.
  GameObject& keys = Page(window, "Keys");
  made.keysPage = &keys;
  const float columnWidth = (layout::kWindow.x - 3 * layout::kPadding) / 2;
  const auto keyCell = [&](int index, const std::string& name) -> GameObject& {
    GameObject& cell = Child(keys, name + " Key Row");
    const float left = layout::kPadding + (index % 2) * (columnWidth + layout::kPadding);
    Rect(cell, {0, 1}, {0, 1}, {0, 1}, {left, RowTop(index / 2)},
         {columnWidth, layout::kRowHeight});
    return cell;
  };
  for (int i = 0; i < KeyBindings::kActionCount; ++i) {
    const std::string name = KeyBindings::SaveName(static_cast<KeyAction>(i));
    GameObject& cell = keyCell(i, name);
    GameObject& label = Child(cell, name + " Label");
    Rect(label, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {layout::kKeyLabelWidth, 0});
    AddText(label, KeyBindingsSetup::ActionText(static_cast<KeyAction>(i)), layout::kTextSize,
            TextAlignment::kLeft);
    GameObject& buttonObject = Child(cell, name + " Key Button");
    Rect(buttonObject, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {layout::kKeyLabelWidth, 0},
         {-layout::kKeyLabelWidth, layout::kItemHeight});
    engine::Button& button = MakeButton(buttonObject, "", layout::kTextSize);
    made.keyButtons.push_back(&button);
    made.keyLabels.push_back(
        buttonObject.transform().Find("Text")->gameObject().GetComponent<TextLabel>());
  }
  // In the last row's free column, as wide as a key button; one rectangle of its own (a second
  // one on a cell left the button as wide as the whole column, past the window's edge).
  GameObject& resetCell = Child(keys, "Reset Keys Key Row");
  Rect(resetCell, {0, 1}, {0, 1}, {0, 1},
       {layout::kPadding + columnWidth + layout::kPadding + layout::kKeyLabelWidth,
        RowTop(KeyBindings::kActionCount / 2) - (layout::kRowHeight - layout::kItemHeight) / 2},
       {columnWidth - layout::kKeyLabelWidth, layout::kItemHeight});
  made.resetKeysButton =
      &MakeButton(resetCell, T::Get("settings_keys_defaults", "Defaults"), layout::kTextSize);
  GameObject& messageObject = Child(keys, "Keys Message");
  Rect(messageObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, RowTop(KeyBindings::kActionCount / 2 + 1)},
       {-2 * layout::kPadding, layout::kRowHeight});
  made.keysMessage = &AddText(messageObject, "", layout::kTextSize, TextAlignment::kLeft);

  // The game page: how the game pauses.
  GameObject& game = Page(window, "Game");
  made.gamePage = &game;
  made.pauseWithSettingsOpenToggle =
      &MakeWideToggle(game, 0, "Pause With Settings",
                      T::Get("settings_pause_with_settings", "Pause while the settings are open"));
  made.pauseOnFocusLossToggle =
      &MakeWideToggle(game, 1, "Pause On Focus Loss",
                      T::Get("settings_pause_on_focus_loss", "Pause when the window loses focus"));

  GameObject& hintObject = Child(window, "Hint");
  Rect(hintObject, {0, 0}, {1, 0}, {0, 0}, {layout::kPadding, layout::kFooterBottom},
       {-3 * layout::kPadding - layout::kCloseWidth, layout::kFooterHeight});
  made.hint = &AddText(hintObject, "", layout::kHintSize, TextAlignment::kLeft, colors::kHintText);
  auto& hint = hintObject.AddComponent<SettingsHint>();
  hint.inputTypeDropdown = inputType;
  hint.label = *made.hint;

  GameObject& closeObject = Child(window, "Close Button");
  Rect(closeObject, {1, 0}, {1, 0}, {1, 0}, {-layout::kPadding, layout::kFooterBottom},
       {layout::kCloseWidth, layout::kFooterHeight});
  made.closeButton = &MakeButton(closeObject, "Close", layout::kTextSize);

  // The lists last: drawn over the rows they open across.
  MakeList(window, inputType, 3, 2, false);
  // The quality list opens upwards, as the window ends below its row.
  MakeList(window, quality, 5, static_cast<int>(engine::QualitySettings::Names().size()), true);
  MakeList(window, captions, kCaptionsRow, static_cast<int>(CaptionMode::kAll) + 1, false);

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
  comfortSetup.captionsDropdown = captions;
  comfortSetup.pauseWithSettingsOpenToggle = *made.pauseWithSettingsOpenToggle;
  comfortSetup.pauseOnFocusLossToggle = *made.pauseOnFocusLossToggle;
  made.comfortSetup = &comfortSetup;

  auto& keyBindingsSetup = canvasObject.AddComponent<KeyBindingsSetup>();
  for (std::size_t i = 0; i < made.keyButtons.size(); ++i) {
    keyBindingsSetup.keyButtons.emplace_back(*made.keyButtons[i]);
    keyBindingsSetup.keyLabels.emplace_back(*made.keyLabels[i]);
  }
  keyBindingsSetup.resetButton = *made.resetKeysButton;
  keyBindingsSetup.message = *made.keysMessage;
  keyBindingsSetup.page = keys;
  made.keyBindingsSetup = &keyBindingsSetup;
  engine::Ref<KeyBindingsSetup> keysRef = keyBindingsSetup;
  for (std::size_t i = 0; i < made.keyButtons.size(); ++i) {
    const auto action = static_cast<KeyAction>(i);
    made.keyButtons[i]->OnClick().AddPersistentListener(
        [keysRef, action] { keysRef->BeginCapture(action); });
  }
  made.resetKeysButton->OnClick().AddPersistentListener([keysRef] { keysRef->ResetToDefaults(); });

  auto& pages = canvasObject.AddComponent<SettingsPages>();
  pages.pages = {{general, "Settings"},
                 {comfort, T::Get("settings_page_comfort", "Comfort")},
                 {sound, T::Get("settings_page_sound", "Sound")},
                 {game, T::Get("settings_page_game", "Game")},
                 {keys, T::Get("settings_page_keys", "Keys")}};
  pages.title = *made.title;
  made.settingsPages = &pages;
  engine::Ref<SettingsPages> pagesRef = pages;
  made.previousPageButton->OnClick().AddPersistentListener(
      [pagesRef] { pagesRef->PreviousPage(); });
  made.nextPageButton->OnClick().AddPersistentListener([pagesRef] { pagesRef->NextPage(); });

  auto& navigation = canvasObject.AddComponent<SettingsNavigation>();
  navigation.pages = pages;
  navigation.panel = panel;
  navigation.footer = {engine::Ref<engine::Selectable>(*made.closeButton)};
  made.settingsNavigation = &navigation;

  auto& settings = canvasObject.AddComponent<Settings>();
  settings.sensivitySetup.sensivitySlider = *made.sensivitySlider;
  settings.sensivitySetup.cameraSpeedSmoothHorizontalSlider =
      *made.cameraSpeedSmoothHorizontalSlider;
  settings.sensivitySetup.cameraSpeedSmoothVerticalSlider = *made.cameraSpeedSmoothVerticalSlider;
  settings.inputTypeSetup.inputTypeDropdown = inputType;
  settings.inputTypeSetup.isSaveInputType = options.isSaveInputType;
  settings.settingsField = panel;
  settings._fullScreenToggle = toggle;
  settings._qualityDropdown = quality;
  settings.comfortSetup = comfortSetup;
  settings.keyBindingsSetup = keyBindingsSetup;
  made.settings = &settings;

  // The scene's bindings of the toggle and the close button.
  engine::Ref<Settings> target = settings;
  toggle.OnValueChanged().AddPersistentListener(
      [target](bool on) { target->SetOnToggleFullScreen(on); });
  made.closeButton->OnClick().AddPersistentListener([target] { target->CloseSettings(); });
  return made;
}
