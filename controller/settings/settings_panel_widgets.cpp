/*
 * Builds the settings rows out of game objects: Child makes an object under its parent, Rect lays
 * it out, and AddImage and AddText give it something to show. Row puts down the label and Control
 * the area beside it; the slider, toggle and dropdown makers start from those two and add their
 * own parts. Heights are measured from the window's top edge, negative downwards. A dropdown's
 * open list is made apart from its row, so MakeList works out again from the row number where the
 * dropdown stands.
 */
#include "controller/settings/settings_panel_widgets.h"

#include "controller/settings/settings_word.h"
#include "controller/settings/slider_value_text.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace settings_panel {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignment;
using engine::TextLabel;
using engine::Vector2;

RectTransform& Rect(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 sizeDelta) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.SetLayout(anchorMin, anchorMax, pivot, position, sizeDelta);
  return rect;
}

GameObject& Child(GameObject& parent, std::string name) {
  return parent.scene().CreateGameObject(std::move(name), &parent.transform());
}

engine::Image& AddImage(GameObject& object, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

TextLabel& AddText(GameObject& object, std::string text, float size, TextAlignment alignment,
                   engine::Color color) {
  auto& label = object.AddComponent<TextLabel>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(alignment);
  label.SetColor(color);
  return label;
}

TextLabel& FillText(GameObject& parent, std::string name, std::string text, float size,
                    TextAlignment alignment, float inset) {
  GameObject& object = Child(parent, std::move(name));
  // The stretched width loses the inset on both sides: 16 in a 380-wide dropdown leaves 348 for
  // the text.
  Rect(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, 0});
  return AddText(object, std::move(text), size, alignment);
}

engine::Button& MakeButton(GameObject& object, const std::string& text, float textSize) {
  // The button's own object gets no RectTransform here, so the caller has to lay it out. The words
  // go in without a SettingsWord, so a language change does not rewrite them from here.
  AddImage(object, colors::kButton);
  auto& button = object.AddComponent<engine::Button>();
  FillText(object, "Text", text, textSize, TextAlignment::kCenter);
  return button;
}

float RowTop(int row) {
  // Row 0 starts at -84 and row 3 at -(84 + 82 * 3) = -330.
  return -(layout::kFirstRowTop + layout::kRowStep * static_cast<float>(row));
}

GameObject& Page(GameObject& window, const std::string& name) {
  GameObject& page = Child(window, name + " Page");
  Rect(page, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return page;
}

GameObject& Row(GameObject& page, int row, const std::string& name, const SettingsWords& text) {
  GameObject& object = Child(page, name + " Row");
  // Stretched across the page less the padding on both sides, 940 - 64 = 876 in a full-width
  // window, and hung from its top edge at RowTop.
  Rect(object, {0, 1}, {1, 1}, {0.5f, 1}, {0, RowTop(row)},
       {-2 * layout::kPadding, layout::kRowHeight});
  GameObject& label = Child(object, name + " Label");
  Rect(label, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {layout::kLabelWidth, 0});
  // The label starts empty because Keep writes the words at once.
  SettingsWord::Keep(AddText(label, "", layout::kTextSize, TextAlignment::kLeft), text);
  return object;
}

namespace {

GameObject& Control(GameObject& row, const std::string& name, Vector2 size) {
  GameObject& object = Child(row, name);
  // Centred on the row's height and 390 from its left edge, which leaves 10 after the 380-wide
  // label.
  Rect(object, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {layout::kControlLeft, 0}, size);
  return object;
}

}  // namespace

SliderParts MakeSlider(GameObject& page, int row, const std::string& name,
                       const SettingsWords& text, int decimals) {
  GameObject& rowObject = Row(page, row, name, text);
  GameObject& object =
      Control(rowObject, name + " Slider", {layout::kControlWidth, layout::kRowHeight});
  // Fully transparent: it is here for its 380 x 72 area, not for its look.
  AddImage(object, colors::kClear);
  auto& slider = object.AddComponent<engine::Slider>();

  GameObject& track = Child(object, "Background");
  Rect(track, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, layout::kTrackHeight});
  AddImage(track, colors::kControl);

  // This area and the handle's are both one handle narrower than the control, 380 - 36 = 344. A
  // handle centred on either end of its area therefore stays inside the control, and the fill is
  // measured over the same span.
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
  // Zero is a real request, for whole numbers, so only a negative count keeps the component's own
  // default.
  if (decimals >= 0) follower.decimals = decimals;
  return {&slider, &value};
}

engine::Toggle& MakeToggle(GameObject& page, int row, const std::string& name,
                           const SettingsWords& text) {
  GameObject& rowObject = Row(page, row, name, text);
  GameObject& toggleObject =
      Control(rowObject, name + " Toggle", {layout::kToggleSize, layout::kToggleSize});
  engine::Image& box = AddImage(toggleObject, colors::kControl);
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&box);
  GameObject& check = Child(toggleObject, "Checkmark");
  // Inset by 12 on each side, so the mark is 40 across in the 64 box.
  Rect(check, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -24});
  toggle.SetCheckmark(&AddImage(check, colors::kAccent));
  return toggle;
}

engine::Toggle& MakeWideToggle(GameObject& page, int row, const std::string& name,
                               const SettingsWords& text) {
  engine::Toggle& toggle = MakeToggle(page, row, name, text);
  // MakeToggle has already given the box its RectTransform, so that one is laid out anew, against
  // the row's right end.
  toggle.gameObject().GetComponent<RectTransform>()->SetLayout(
      {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {layout::kToggleSize, layout::kToggleSize});
  // Found by the name Row gives its label; if the two names drift apart, the label silently keeps
  // its 380 width. Otherwise it gets 940 - 64 - 64 - 16 = 796 of the row's 876, which ends 16
  // short of the box.
  if (engine::Transform* label = toggle.transform().Parent()->Find(name + " Label")) {
    label->gameObject().GetComponent<RectTransform>()->SetSizeDelta(
        {layout::kWindow.x - 2 * layout::kPadding - layout::kToggleSize - 16, 0});
  }
  return toggle;
}

engine::Dropdown& MakeDropdown(GameObject& page, int row, const std::string& name,
                               const SettingsWords& text) {
  GameObject& rowObject = Row(page, row, name, text);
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
  dropdown.SetItemStyle({colors::kList, colors::kText, layout::kTextSize, colors::kListCurrent});
  return dropdown;
}

void MakeList(GameObject& window, const DropdownList& request) {
  engine::Dropdown& dropdown = *request.dropdown;
  GameObject& list = Child(window, dropdown.gameObject().Name() + " List");
  const float height = layout::kItemHeight * static_cast<float>(request.items);
  // The dropdown is centred in its row, so its edges lie half an item height from the row's
  // middle. For row 3 the middle is -330 - 36 = -366: a list below starts at -398, and one of
  // three items above starts at -366 + 32 + 192 = -142 and ends at the dropdown's top edge, -334.
  const float rowMiddle = RowTop(request.row) - layout::kRowHeight / 2;
  const float top = request.upwards ? rowMiddle + layout::kItemHeight / 2 + height
                                    : rowMiddle - layout::kItemHeight / 2;
  // The list hangs from the window and not from the row, so the row's padding is added to the
  // control's offset: 32 + 390 = 422.
  auto& rect = Rect(list, {0, 1}, {0, 1}, {0, 1}, {layout::kPadding + layout::kControlLeft, top},
                    {layout::kControlWidth, height});
  AddImage(list, colors::kList);
  list.SetActive(false);
  dropdown.SetTemplate(&rect);
}

void CloseUpRows(GameObject& page) {
  int row = 0;
  for (engine::Transform* child : page.transform().Children()) {
    auto* rect = child->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    // Seven rows end at 84 + 72 * 7 = 588, just above the footer's top at 680 - 18 - 72 = 590; at
    // the usual step they would end at 648. Each child with a RectTransform counts as a row, in
    // child order, so call this before adding anything else to the page.
    rect->SetAnchoredPosition({0, -(layout::kFirstRowTop + layout::kRowHeight * row++)});
  }
}

}  // namespace settings_panel
