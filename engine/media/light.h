#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { kPoint, kSpot, kDirectional };
enum class LightShadows { kNone, kHard, kSoft };

// A light for the renderer to use; disabled, it lights nothing.
class Light final : public Behaviour {
 public:
  LightType Type() const { return _type; }
  void SetType(LightType type) { _type = type; }
  engine::Color Color() const { return _color; }
  void SetColor(engine::Color color) { _color = color; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float intensity);
  // Metres; point and spot lights only.
  float Range() const { return _range; }
  void SetRange(float range);
  // The full cone angle in degrees; spot lights only.
  float SpotAngle() const { return _spotAngle; }
  void SetSpotAngle(float degrees);
  LightShadows Shadows() const { return _shadows; }
  void SetShadows(LightShadows shadows) { _shadows = shadows; }

  void Awake() override;
  void OnDestroy() override;

 private:
  LightType _type = LightType::kPoint;
  engine::Color _color = engine::Color::White();
  float _intensity = 1.0f;
  float _range = 10.0f;
  float _spotAngle = 30.0f;
  LightShadows _shadows = LightShadows::kNone;
};

}  // namespace engine
