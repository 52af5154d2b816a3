#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

// An outline around the element's graphic, drawn while this effect is enabled.
class Outline final : public Behaviour {
 public:
  bool Shown() const { return Enabled(); }
  void SetShown(bool shown) { SetEnabled(shown); }
  Color EffectColor() const { return _effectColor; }
  void SetEffectColor(Color color) { _effectColor = color; }
  // Offset of the outline copies, in canvas units.
  Vector2 EffectDistance() const { return _effectDistance; }
  void SetEffectDistance(Vector2 distance) { _effectDistance = distance; }

 private:
  Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 _effectDistance{1.0f, -1.0f};
};

}  // namespace engine
