#include "controller/input/key_bindings.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"

namespace settings_panel {

using engine::GameObject;
using engine::TextAlignment;

void BuildKeysPage(GameObject& window, SettingsPanel& made, DropdownLists&) {
  // Two actions a row, the reset button beside the last, the message below.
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
        buttonObject.transform().Find("Text")->gameObject().GetComponent<engine::TextLabel>());
  }
  // In the last row's free column, as wide as a key button; one rectangle of its own (a second
  // one on a cell left the button as wide as the whole column, past the window's edge).
  GameObject& resetCell = Child(keys, "Reset Keys Key Row");
  Rect(resetCell, {0, 1}, {0, 1}, {0, 1},
       {layout::kPadding + columnWidth + layout::kPadding + layout::kKeyLabelWidth,
        RowTop(KeyBindings::kActionCount / 2) - (layout::kRowHeight - layout::kItemHeight) / 2},
       {columnWidth - layout::kKeyLabelWidth, layout::kItemHeight});
  made.resetKeysButton = &MakeButton(
      resetCell, SettingsTexts::Get("settings_keys_defaults", "Defaults"), layout::kTextSize);
  GameObject& messageObject = Child(keys, "Keys Message");
  Rect(messageObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, RowTop(KeyBindings::kActionCount / 2 + 1)},
       {-2 * layout::kPadding, layout::kRowHeight});
  made.keysMessage = &AddText(messageObject, "", layout::kTextSize, TextAlignment::kLeft);
}

}  // namespace settings_panel
