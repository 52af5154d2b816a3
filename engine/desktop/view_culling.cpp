#include "engine/desktop/view_culling.h"

#include <cmath>

namespace engine::desktop {

bool InView(const Matrix4x4& m, const Bounds& box) {
  // The frustum's planes are sums and differences of the matrix's last row with the others.
  for (int row = 0; row < 3; ++row) {
    for (float sign : {1.0f, -1.0f}) {
      const float a = m(3, 0) + sign * m(row, 0), b = m(3, 1) + sign * m(row, 1);
      const float c = m(3, 2) + sign * m(row, 2), d = m(3, 3) + sign * m(row, 3);
      const Vector3 centre = box.center, e = box.extents;
      const float distance = a * centre.x + b * centre.y + c * centre.z + d;
      const float reach = std::fabs(a) * e.x + std::fabs(b) * e.y + std::fabs(c) * e.z;
      if (distance + reach < 0.0f) return false;
    }
  }
  return true;
}

}  // namespace engine::desktop
