/*
 * Maps the player's distance to an intensity each frame. Without a light Update does nothing;
 * without a player it leaves the last intensity in place.
 */
#include "game/shell/white_light.h"

#include <string>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"

void WhiteLight::Awake() {
  _light = GetComponent<engine::Light>();
  if (_light) _light->SetIntensity(_maxIntensity);
}

void WhiteLight::Update() {
  if (!_light) return;
  if (!_playerGameplay) {
    // A scene without the player, or a player gone: the light keeps what it has, and says so once
    // rather than every frame.
    if (!_warnedNoPlayer) {
      engine::Debug::LogWarning("WhiteLight: no player set on <" + gameObject().Name() +
                                ">; the light keeps its intensity.");
      _warnedNoPlayer = true;
    }
    return;
  }
  const float distance =
      engine::Vector3::Distance(transform().Position(), _playerGameplay->transform().Position());
  _light->SetIntensity(IntensityAt(distance));
}

void WhiteLight::OnValidate() {
  if (_fullIntensityDistance < _zeroIntensityDistance) {
    std::swap(_fullIntensityDistance, _zeroIntensityDistance);
  }
}

float WhiteLight::IntensityAt(float distance) const {
  // These two tests also keep the division below from a zero width: with both distances at 3, a
  // player at 3 gets 0 and one at 3.1 gets the full intensity.
  if (distance <= _zeroIntensityDistance) return 0.0f;
  if (distance >= _fullIntensityDistance) return _maxIntensity;
  // With the default distances a player at 2 gives (2 - 1) / (5 - 1) = 0.25, so an intensity of
  // 0.5.
  const float t = engine::Mathf::Clamp01((distance - _zeroIntensityDistance) /
                                         (_fullIntensityDistance - _zeroIntensityDistance));
  return _maxIntensity * t;
}
