/*
 * Looks up what a graphic needs from its surroundings at each call, caching nothing: the canvas
 * groups' alpha, its own rectangle and its canvas.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

engine::Color Graphic::DrawnColor() const {
  return _color.WithAlpha(_color.a * CanvasGroup::CombinedAlpha(gameObject()));
}

RectTransform* Graphic::Rect() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::OwningCanvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
