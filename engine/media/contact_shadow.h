#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vector2.h"

namespace engine {

// A soft dark blob on the floor under its object, so a moving prop or a character stands on the
// ground instead of floating: the cheap stand-in for a shadow map. The blob covers the object's
// footprint (the renderers on it and its children, seen from above) unless a size is set, lies
// at the ground height, and fades as the object rises above it.
class ContactShadow final : public Behaviour {
 public:
  // Width (x) and depth (z) of the blob in metres; 0: 1.6 times the renderers' footprint.
  Vector2 Size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }
  // The floor's height under the object, in world units.
  float GroundHeight() const { return _groundHeight; }
  void SetGroundHeight(float height) { _groundHeight = height; }
  // How dark the blob's centre is, 0 to 1, with the object on the ground.
  float Strength() const { return _strength; }
  void SetStrength(float strength) { _strength = strength < 0 ? 0 : (strength > 1 ? 1 : strength); }
  // The height of the object's bottom above the ground at which the blob has faded out.
  float FadeHeight() const { return _fadeHeight; }
  void SetFadeHeight(float height) { _fadeHeight = height < 0.01f ? 0.01f : height; }

  void Awake() override;
  void OnDestroy() override;

 private:
  Vector2 _size;
  float _groundHeight = 0.0f;
  float _strength = 0.75f;
  float _fadeHeight = 1.5f;
};

}  // namespace engine
