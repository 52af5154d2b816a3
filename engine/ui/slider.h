#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

// A value in [min, max], optionally whole numbers, set by code or by pressing and dragging along
// the slider. Every value it is given is clamped (and rounded) first; the value-changed event is
// raised only when the stored value changes.
class Slider final : public Selectable {
 public:
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

  float MinValue() const { return _minValue; }
  // Changing the range clamps the value again, with notification.
  void SetMinValue(float value);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  UIEvent<float>& OnValueChanged() { return _onValueChanged; }

  Direction GetDirection() const { return _direction; }
  void SetDirection(Direction direction);
  // The fill grows from the start edge of its parent to the value; the handle sits at the value
  // inside its parent, which is also the area the pointer drags along (the fill's parent, or the
  // slider itself, without a handle).
  RectTransform* FillRect() const { return _fillRect; }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return _handleRect; }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 private:
  void Set(float value, bool notify);
  float Constrain(float value) const;
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& event);
  int Axis() const;
  bool Reversed() const;

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  Direction _direction = Direction::kLeftToRight;
  RectTransform* _fillRect = nullptr;
  RectTransform* _handleRect = nullptr;
  UIEvent<float> _onValueChanged;
};

}  // namespace engine
