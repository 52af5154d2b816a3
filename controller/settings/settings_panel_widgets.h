#pragma once

#include <string>
#include <vector>

#include "controller/settings/settings_texts.h"
#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

// The settings panel's measures, colours and rows, shared by the panel's frame and its pages.
namespace settings_panel {

// Canvas units of the 1280 x 720 reference, scaled with the screen's height: 720 units are
// always the whole height, and the width is at least 960 (4:3) and 1280 or more on the 16:9 and
// phone screens the panel is made for. Rows are 72 units high, about 7 mm on a phone in
// landscape, which is a comfortable finger target.
namespace layout {
inline constexpr engine::Vector2 kReference{1280, 720};
inline constexpr engine::Vector2 kWindow{940, 680};
inline constexpr float kPadding = 32;
inline constexpr float kTitleTop = 14;
inline constexpr float kTitleHeight = 56;
inline constexpr float kFirstRowTop = 84;
inline constexpr float kRowHeight = 72;
inline constexpr float kRowStep = 82;
inline constexpr float kLabelWidth = 380;
inline constexpr float kKeyLabelWidth = 150;
inline constexpr float kControlLeft = 390;
inline constexpr float kControlWidth = 380;
inline constexpr float kValueWidth = 96;
inline constexpr float kHandleWidth = 36;
inline constexpr float kTrackHeight = 12;
inline constexpr float kToggleSize = 64;
inline constexpr float kItemHeight = 64;
inline constexpr float kFooterBottom = 18;
inline constexpr float kFooterHeight = 72;
inline constexpr float kCloseWidth = 200;
inline constexpr float kOpenButtonSize = 96;
inline constexpr float kOpenButtonMargin = 24;
inline constexpr float kTextSize = 30;
inline constexpr float kHintSize = 24;
}  // namespace layout

namespace colors {
inline constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kWindow{0.11f, 0.12f, 0.14f, 0.97f};
inline constexpr engine::Color kControl{0.22f, 0.24f, 0.28f, 1.0f};
inline constexpr engine::Color kList{0.17f, 0.19f, 0.22f, 1.0f};
inline constexpr engine::Color kAccent{0.35f, 0.68f, 0.95f, 1.0f};
// The open list's item of the current value.
inline constexpr engine::Color kListCurrent{0.22f, 0.36f, 0.50f, 1.0f};
inline constexpr engine::Color kHandle{0.92f, 0.93f, 0.95f, 1.0f};
inline constexpr engine::Color kText{0.94f, 0.95f, 0.97f, 1.0f};
inline constexpr engine::Color kHintText{0.66f, 0.69f, 0.74f, 1.0f};
inline constexpr engine::Color kButton{0.26f, 0.29f, 0.34f, 0.9f};
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 pivot,
                            engine::Vector2 position, engine::Vector2 sizeDelta);
engine::GameObject& Child(engine::GameObject& parent, std::string name);
engine::Image& AddImage(engine::GameObject& object, engine::Color color);
engine::TextLabel& AddText(engine::GameObject& object, std::string text, float size,
                           engine::TextAlignment alignment, engine::Color color = colors::kText);
// A label that fills its parent, inset horizontally.
engine::TextLabel& FillText(engine::GameObject& parent, std::string name, std::string text,
                            float size, engine::TextAlignment alignment, float inset = 0);
// A button with its text filling it.
engine::Button& MakeButton(engine::GameObject& object, const std::string& text, float textSize);

// The top of row `row` of a page, from the window's top edge.
float RowTop(int row);

// A page of the window: fills it, so its rows sit where the window's own would.
engine::GameObject& Page(engine::GameObject& window, const std::string& name);

// One row of a page: a label on the left and the control's area to its right.
engine::GameObject& Row(engine::GameObject& page, int row, const std::string& name,
                        const SettingsWords& text);

struct SliderParts {
  engine::Slider* slider;
  engine::TextLabel* value;
};

// Track, fill and handle; the whole row-high control takes the pointer, so a finger need not
// hit the thin track. The number at the row's end follows the value with `decimals` decimals
// (-1: SliderValueText's own default).
SliderParts MakeSlider(engine::GameObject& page, int row, const std::string& name,
                       const SettingsWords& text, int decimals = -1);

engine::Toggle& MakeToggle(engine::GameObject& page, int row, const std::string& name,
                           const SettingsWords& text);
// A toggle whose words take the row's width, the box at its right end: for the longer options.
engine::Toggle& MakeWideToggle(engine::GameObject& page, int row, const std::string& name,
                               const SettingsWords& text);

// The dropdown in its row; its open list is asked for in a DropdownList, made by the panel after
// every page so that the open list is drawn over (and takes the pointer before) the rows it
// covers.
engine::Dropdown& MakeDropdown(engine::GameObject& page, int row, const std::string& name,
                               const SettingsWords& text);

// The open list of a dropdown in `row`: `items` rows below the dropdown or, with `upwards`,
// above it.
struct DropdownList {
  engine::Dropdown* dropdown;
  int row;
  int items;
  bool upwards;
};
using DropdownLists = std::vector<DropdownList>;

// Makes the list under the window, last, in the order asked.
void MakeList(engine::GameObject& window, const DropdownList& list);

// Seven rows fit above the footer only a row's height apart (no gap between them), as the
// comfort page has them.
void CloseUpRows(engine::GameObject& page);

}  // namespace settings_panel
