#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

// Shows a slider's value as a number next to it, while it is visible: it reads the value when it
// is shown and follows every change from then on.
class SliderValueText : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::TextLabel> label;
  int decimals = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(float value);
};
