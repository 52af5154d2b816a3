#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class GameObject;
class RectTransform;
class TextLabel;

// How the rows of the open list are drawn.
struct DropdownItemStyle {
  Color background = Color::White();
  Color text = Color::White();
  float fontSize = 36.0f;
  // The background of the item of the current value, so the open list shows which one it is.
  Color currentBackground = Color::White();
};

struct DropdownOption {
  std::string text;
  std::string image;  // sprite name, may be empty
};

// A choice among options. The value is an option index, kept in range; the caption shows the
// chosen option's text. A click opens the list: one item per option is built under the list
// template (an inactive child the scene supplies); a click on an item chooses it and closes the
// list, a click on the dropdown itself closes it without a choice.
class Dropdown final : public Selectable {
 public:
  const std::vector<DropdownOption>& Options() const { return _options; }
  // Empties the list and goes back to the first option, without notification.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& options);

  int Value() const { return _value; }
  // Clamped to the options; ignored while there are none. Notifies when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  UIEvent<int>& OnValueChanged() { return _onValueChanged; }
  // Writes the chosen option's text to the caption.
  void RefreshShownValue();

  TextLabel* CaptionText() const { return _captionText; }
  void SetCaptionText(TextLabel* caption);
  RectTransform* Template() const { return _template; }
  void SetTemplate(RectTransform* listTemplate) { _template = listTemplate; }
  // Height of one item of the open list, in canvas units.
  float ItemHeight() const { return _itemHeight; }
  void SetItemHeight(float height) { _itemHeight = height; }
  const DropdownItemStyle& ItemStyle() const { return _itemStyle; }
  void SetItemStyle(const DropdownItemStyle& style) { _itemStyle = style; }

  bool IsExpanded() const { return !_items.empty(); }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEventData& event) override;
  void OnDisable() override;

 private:
  friend class DropdownItem;
  void Set(int value, bool notify);
  void Choose(int index);

  std::vector<DropdownOption> _options;
  int _value = 0;
  TextLabel* _captionText = nullptr;
  RectTransform* _template = nullptr;
  float _itemHeight = 40.0f;
  DropdownItemStyle _itemStyle;
  std::vector<GameObject*> _items;
  UIEvent<int> _onValueChanged;
};

}  // namespace engine
