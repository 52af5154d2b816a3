#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

// A scene's lighting environment; the renderer uses the first one on an active object. The
// ambient is a hemisphere: surfaces facing up get the sky (ceiling) colour, surfaces facing
// down the ground (floor) colour, the rest a blend, so a room lit by a few lamps has no black
// side. Without one, the renderer uses these defaults.
class RenderSettings final : public Behaviour {
 public:
  // A bright tiled room: a pale ceiling above, a grey floor below.
  static constexpr engine::Color kDefaultSky{0.42f, 0.43f, 0.45f, 1.0f};
  static constexpr engine::Color kDefaultGround{0.27f, 0.26f, 0.25f, 1.0f};

  engine::Color AmbientSkyColor() const { return _sky; }
  void SetAmbientSkyColor(engine::Color color) { _sky = color; }
  engine::Color AmbientGroundColor() const { return _ground; }
  void SetAmbientGroundColor(engine::Color color) { _ground = color; }
  // Multiplies both colours in linear light; 0 turns the ambient off.
  float AmbientIntensity() const { return _intensity; }
  void SetAmbientIntensity(float intensity) { _intensity = intensity < 0 ? 0 : intensity; }

 private:
  engine::Color _sky = kDefaultSky;
  engine::Color _ground = kDefaultGround;
  float _intensity = 1.0f;
};

}  // namespace engine
