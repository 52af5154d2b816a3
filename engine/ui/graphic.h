#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rectangle: a colour and whether the pointer
// can hit it. Pointer events go to the topmost ray-cast target under the pointer.
class Graphic : public Behaviour {
 public:
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // The colour with the canvas groups' alpha applied, as it is drawn.
  engine::Color DrawnColor() const;
  RectTransform* Rect() const;
  // The nearest canvas up the hierarchy.
  Canvas* OwningCanvas() const;

 protected:
  Graphic() = default;

 private:
  engine::Color _color = engine::Color::White();
  bool _raycastTarget = true;
};

}  // namespace engine
