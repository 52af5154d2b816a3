/*
 * Guards the look settings: each setter checks its range before it assigns.
 */
#include "controller/input/sensitive_data.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/storage/number_text.h"

bool SensitiveData::InRange(float x, float min, float max) {
  if (min <= x && x <= max) return true;
  throw std::out_of_range("Value out of range");
}

void SensitiveData::SetSensitivity(float value) {
  engine::Debug::Log("SetSensitivity: " + engine::FloatToText(value));
  // The result needs no test, since a bad value leaves by exception before the assignment: 20 is
  // stored, 20.5 throws and the old sensitivity stays.
  InRange(value, 0.0f, MaxSensitivity);
  _sensitivity = value;
}

void SensitiveData::SetRotateSpeedSmoothVertical(float value) {
  InRange(value, 0.0f, MaxRotateSpeedSmooth);
  _rotateSpeedSmoothVertical = value;
}

void SensitiveData::SetRotateSpeedSmoothHorizontal(float value) {
  InRange(value, 0.0f, MaxRotateSpeedSmooth);
  _rotateSpeedSmoothHorizontal = value;
}
