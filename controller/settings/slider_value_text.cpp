/*
 * Mirrors a slider's value into a label, listening to the slider only between OnEnable and
 * OnDisable.
 */
#include "controller/settings/slider_value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
using Listener = engine::Delegate<void(float)>;
}  // namespace

void SliderValueText::OnEnable() {
  Show(slider->Value());
  slider->OnValueChanged().AddListener(Listener::Bind(this, &SliderValueText::Show));
}

void SliderValueText::OnDisable() {
  if (engine::Slider* s = slider.Get()) {
    // A freshly bound delegate matches the one added in OnEnable, because equality goes by object
    // and method.
    s->OnValueChanged().RemoveListener(Listener::Bind(this, &SliderValueText::Show));
  }
}

void SliderValueText::Show(float value) {
  // Fixed notation with '.', whatever the process locale.
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value,
                                          std::chars_format::fixed, std::clamp(decimals, 0, 6));
  // With decimals 1, 1.26 shows as "1.3"; a value too long for the buffer, such as 1e35, shows
  // "?".
  label->SetText(error == std::errc() ? std::string(digits, end) : std::string("?"));
}
