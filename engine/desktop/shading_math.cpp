#include "engine/desktop/shading_math.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

Vector3 ToLinear(Color c) {
  auto f = [](float v) {
    v = std::max(v, 0.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return {f(c.r), f(c.g), f(c.b)};
}

void NormalMatrix(const Matrix4x4& m, float out[9]) {
  // Inverse transpose of the upper 3x3, by cofactors.
  const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
  const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
  const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  const float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Column-major 3x3 of the inverse transpose = the cofactor matrix / det.
  out[0] = (e * i - f * h) * s;
  out[1] = -(d * i - f * g) * s;
  out[2] = (d * h - e * g) * s;
  out[3] = -(b * i - c * h) * s;
  out[4] = (a * i - c * g) * s;
  out[5] = -(a * h - b * g) * s;
  out[6] = (b * f - c * e) * s;
  out[7] = -(a * f - c * d) * s;
  out[8] = (a * e - b * d) * s;
}

}  // namespace engine::desktop
