/*
 * Halves an 8-bit image with a 2 x 2 box filter, averaging sRGB colour in linear light. HalfSize
 * converts through lookup tables in both directions, so no power function runs per pixel. The
 * tables are built on the first call, whatever its `srgb` is, and later calls share them.
 */
#include "engine/desktop/mipmaps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::desktop {

namespace {

// sRGB bytes as linear light, and back with the rounding of an exact encoder: byte k + 1 starts
// where the encoded value passes k + 0.5.
struct SrgbTables {
  std::array<float, 256> linear{};
  std::array<float, 255> upperBound{};  // the linear value where byte k + 1 starts
  SrgbTables() {
    auto decode = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    for (int k = 0; k < 256; ++k) linear[k] = static_cast<float>(decode(k / 255.0));
    for (int k = 0; k < 255; ++k) upperBound[k] = static_cast<float>(decode((k + 0.5) / 255.0));
  }
  std::uint8_t Encode(float value) const {
    // The byte is the number of bounds at or below the value: under upperBound[0] gives 0 and from
    // upperBound[254] up gives 255, so no clamp is needed.
    return static_cast<std::uint8_t>(std::upper_bound(upperBound.begin(), upperBound.end(), value) -
                                     upperBound.begin());
  }
};

const SrgbTables& Tables() {
  // A function-local static: built once, even when several threads arrive first together.
  static const SrgbTables tables;
  return tables;
}

}  // namespace

std::vector<std::uint8_t> HalfSize(const std::uint8_t* pixels, int width, int height, int channels,
                                   bool srgb) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * channels);
  const SrgbTables& tables = Tables();
  const auto row = [&](int y) { return pixels + static_cast<std::size_t>(y) * width * channels; };
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* top = row(std::min(2 * y, height - 1));
    // The clamp acts only on a height of 1, where row 0 is read twice. A height of 5 gives two
    // rows, which read source rows 0 to 3.
    const std::uint8_t* bottom = row(std::min(2 * y + 1, height - 1));
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * w * channels;
    for (int x = 0; x < w; ++x) {
      const int left = std::min(2 * x, width - 1) * channels;
      const int right = std::min(2 * x + 1, width - 1) * channels;
      for (int c = 0; c < channels; ++c) {
        const std::uint8_t a = top[left + c], b = top[right + c];
        const std::uint8_t d = bottom[left + c], e = bottom[right + c];
        if (srgb && c < 3) {
          const auto& l = tables.linear;
          dst[x * channels + c] = tables.Encode((l[a] + l[b] + l[d] + l[e]) * 0.25f);
        } else {
          // The bytes add up as int, so the sum cannot overflow; the 2 rounds halves up: 1, 1, 2,
          // 2 give 8 / 4 = 2.
          dst[x * channels + c] = static_cast<std::uint8_t>((a + b + d + e + 2) / 4);
        }
      }
    }
  }
  return out;
}

}  // namespace engine::desktop
