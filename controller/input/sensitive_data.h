#pragma once

#include <stdexcept>

// The look sensitivity and the two rotation-smoothing speeds. One record exists, kept by the
// player input tuner and shared by reference with the proxy, the current input handler, the
// camera and body rotations and the settings panel. Written only through the setters, which
// refuse a value outside the valid range.
class SensitiveData {
 public:
  static constexpr float MaxSensitivity = 20.0f;
  static constexpr float MaxRotateSpeedSmooth = 30.0f;

  // Look multiplier, 0 to MaxSensitivity.
  float Sensitivity() const { return _sensitivity; }
  // Smoothing speed of the camera pitch, 0 to MaxRotateSpeedSmooth.
  float RotateSpeedSmoothVertical() const { return _rotateSpeedSmoothVertical; }
  // Smoothing speed of the body yaw, 0 to MaxRotateSpeedSmooth.
  float RotateSpeedSmoothHorizontal() const { return _rotateSpeedSmoothHorizontal; }

  // Each throws std::out_of_range("Value out of range") and keeps the old value when `value` is
  // outside the range. SetSensitivity logs the requested value first.
  void SetSensitivity(float value);
  void SetRotateSpeedSmoothVertical(float value);
  void SetRotateSpeedSmoothHorizontal(float value);

  // True when min <= x <= max; otherwise throws std::out_of_range("Value out of range"), so it
  // never returns false (a NaN is out of every range).
  static bool InRange(float x, float min, float max);

 private:
  float _sensitivity = 6.0f;
  float _rotateSpeedSmoothVertical = 10.0f;
  float _rotateSpeedSmoothHorizontal = 10.0f;
};
