/*
 * Works out interactability at every query, and records a press only if the control accepts the
 * pointer at that moment; release clears it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  _pressed = AcceptsPointer();
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  _pressed = false;
}

}  // namespace engine
