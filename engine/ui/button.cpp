/*
 * Turns a pointer click into the button's event while AcceptsPointer() holds.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  if (AcceptsPointer()) _onClick.Invoke();
}

}  // namespace engine
