#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Raises its click event when the pointer is pressed and released on it.
class Button final : public Selectable {
 public:
  UIEvent<>& OnClick() { return _onClick; }

  void OnPointerClick(const PointerEventData& event) override;

 private:
  UIEvent<> _onClick;
};

}  // namespace engine
