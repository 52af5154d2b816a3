/*
 * Maps a value between the minimum and maximum to the anchors of a fill and a handle, and pointer
 * positions back to a value. Code and pointer input both end in Set, which constrains the value,
 * stores it, moves the visuals and then notifies, so a listener reads the new value. Setters for
 * the range, direction or rectangles refresh the visuals themselves, because Set stops early when
 * the value stays the same.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

void Slider::SetMinValue(float value) {
  _minValue = value;
  Set(_value, true);
  // With range 0 to 1 and value 0.5, a new minimum of -1 leaves the value alone but moves it from
  // 0.5 to 0.75 of the range, so the visuals still need this call.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

float Slider::NormalizedValue() const {
  // An empty range has no length to divide by and counts as the start.
  if (_maxValue == _minValue) return 0.0f;
  return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(Mathf::Lerp(_minValue, _maxValue, normalized));
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  FollowPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
  FollowPointer(event);
}

float Slider::Constrain(float value) const {
  value = Mathf::Clamp(value, _minValue, _maxValue);
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  if (constrained == _value) return;
  _value = constrained;
  UpdateVisuals();
  if (notify) _onValueChanged.Invoke(_value);
}

int Slider::Axis() const {
  return _direction == Direction::kLeftToRight || _direction == Direction::kRightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return _direction == Direction::kRightToLeft || _direction == Direction::kTopToBottom;
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Axis();
  if (_fillRect) {
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    // A normalized value of 0.25 fills anchors 0.75 to 1 when reversed and 0 to 0.25 otherwise;
    // the other axis stays full.
    if (Reversed()) {
      (axis == 0 ? min.x : min.y) = 1.0f - n;
    } else {
      (axis == 0 ? max.x : max.y) = n;
    }
    _fillRect->SetLayout(min, max, _fillRect->Pivot(), _fillRect->AnchoredPosition(),
                         _fillRect->SizeDelta());
  }
  if (_handleRect) {
    // Only the anchors along the slider are changed; the handle keeps its own across it.
    Vector2 min = _handleRect->AnchorMin();
    Vector2 max = _handleRect->AnchorMax();
    const float at = Reversed() ? 1.0f - n : n;
    (axis == 0 ? min.x : min.y) = at;
    (axis == 0 ? max.x : max.y) = at;
    _handleRect->SetLayout(min, max, _handleRect->Pivot(), _handleRect->AnchoredPosition(),
                           _handleRect->SizeDelta());
  }
}

void Slider::FollowPointer(const PointerEventData& event) {
  if (!AcceptsPointer()) return;
  RectTransform* area = nullptr;
  if (_handleRect) area = _handleRect->ParentRect();
  if (!area && _fillRect) area = _fillRect->ParentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, event.position,
                                                                event.pressEventCamera, local)) {
    return;
  }
  const Rect rect = area->LocalRect();
  const int axis = Axis();
  const float length = axis == 0 ? rect.width : rect.height;
  if (!(length > 0.0f)) return;
  // In an area starting at -100 and 200 wide, local x = 50 gives 150 / 200 = 0.75; a pointer
  // beyond either end is held at 0 or 1.
  float n =
      Mathf::Clamp01(((axis == 0 ? local.x : local.y) - (axis == 0 ? rect.x : rect.y)) / length);
  if (Reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

}  // namespace engine
