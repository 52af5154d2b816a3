/*
 * A dropdown whose open list is built afresh at each opening and destroyed at each closing. Show
 * creates one row object per option under the template, and the collected rows double as the open
 * state, since IsExpanded only asks whether there are any. A clicked row calls Choose on its
 * owner, which closes the list and passes the row's index through SetValue to Set, the step that
 * clamps, updates the caption and notifies.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// One row of the open list: hands its click to the dropdown.
class DropdownItem final : public Behaviour {
 public:
  DropdownItem(Dropdown& owner, int index) : _owner(&owner), _index(index) {}
  int Index() const { return _index; }
  void OnPointerClick(const PointerEventData& /*event*/) override {
    if (_owner->AcceptsPointer()) _owner->Choose(_index);
  }

 private:
  Dropdown* _owner;
  int _index;
};

void Dropdown::ClearOptions() {
  _options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) _options.push_back({text, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int value) {
  Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
  // With no options the upper bound below would be -1, less than the lower bound, which std::clamp
  // does not permit.
  if (_options.empty()) return;
  const int clamped = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  // Compared after clamping: with three options and the value at 2, a request for 9 becomes 2 and
  // ends here, without a notification.
  if (clamped == _value) return;
  _value = clamped;
  RefreshShownValue();
  if (notify) _onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  if (!_captionText) return;
  // Index 0 is out of range while there are no options, so the caption is blanked then.
  const bool valid = _value >= 0 && _value < static_cast<int>(_options.size());
  _captionText->SetText(valid ? _options[static_cast<std::size_t>(_value)].text : std::string());
}

void Dropdown::SetCaptionText(TextLabel* caption) {
  _captionText = caption;
  RefreshShownValue();
}

void Dropdown::Show() {
  if (IsExpanded() || !_template || _options.empty()) return;
  GameObject& list = _template->gameObject();
  for (std::size_t i = 0; i < _options.size(); ++i) {
    // With an item height of 40, row 2 is placed at -80, directly below row 1.
    GameObject& item = scene().CreateGameObject(
        "Item " + std::to_string(i) + ": " + _options[i].text, &list.transform());
    // Rows stacked from the top of the list, each as wide as the list.
    item.AddComponent<RectTransform>().SetLayout({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                 {0.0f, -_itemHeight * static_cast<float>(i)},
                                                 {0.0f, _itemHeight});
    auto& background = item.AddComponent<Image>();
    background.SetSprite(_options[i].image);
    background.SetColor(static_cast<int>(i) == Value() ? _itemStyle.currentBackground
                                                       : _itemStyle.background);
    auto& label = item.AddComponent<TextLabel>();
    label.SetText(_options[i].text);
    label.SetColor(_itemStyle.text);
    label.SetFontSize(_itemStyle.fontSize);
    label.SetAlignment(TextAlignment::kLeft);
    item.AddComponent<DropdownItem>(*this, static_cast<int>(i));
    _items.push_back(&item);
  }
  list.SetActive(true);
}

void Dropdown::Hide() {
  if (!IsExpanded()) return;
  for (GameObject* item : _items) Destroy(*item);
  // Emptying the vector is what makes IsExpanded false, so Show can build a new list.
  _items.clear();
  // Hide also runs from OnDisable, when the template may itself be marked for destruction; it is
  // then left alone.
  if (_template && !_template->gameObject().IsDestroyRequested()) {
    _template->gameObject().SetActive(false);
  }
}

void Dropdown::OnPointerClick(const PointerEventData& /*event*/) {
  if (!AcceptsPointer()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::Choose(int index) {
  // Closing first means listeners of the value change find the list closed. Choosing the current
  // value closes it too, but notifies nobody.
  Hide();
  SetValue(index);
}

}  // namespace engine
