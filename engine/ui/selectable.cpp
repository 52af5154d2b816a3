#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
