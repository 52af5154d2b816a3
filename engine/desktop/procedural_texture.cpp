/*
 * Paints a described texture into an RGBA image on the CPU, and hashes the description into a key.
 * GenerateTexture chooses one of two colours for each pixel by the pattern's rule; on a poster it
 * blends the shapes over the primary colour, and PrintText then lays the text over the finished
 * sheet. Image rows run bottom first, so v grows upwards, and the code pattern and the text, which
 * count from the top, flip it.
 */
#include "engine/desktop/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/desktop/fingerprint.h"
#include "engine/desktop/text_layout.h"

namespace engine::desktop {
namespace {

// A texture's fingerprint, with colours by their four channels.
struct Hasher : Fingerprint {
  void Colour(Color c) {
    Value(c.r);
    Value(c.g);
    Value(c.b);
    Value(c.a);
  }
};

// Scrambles the bits without losing any: each xor-shift and each multiplication by an odd number
// can be undone, so different inputs give different results. 0 stays 0.
std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Moves the pixel towards `c` by its alpha times the coverage, and the pixel's alpha towards 255
// by the same share. A channel of 100 under 200 at a share of 0.25 becomes 125. The result lies
// between the two bytes, so the cast cannot wrap.
void Blend(std::uint8_t* px, Color c, float coverage = 1.0f) {
  const Color32 src = c.ToColor32();
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  const std::uint8_t s[4] = {src.r, src.g, src.b, 255};
  for (int k = 0; k < 3; ++k) {
    px[k] = static_cast<std::uint8_t>(std::lround(px[k] + (s[k] - px[k]) * a));
  }
  px[3] = static_cast<std::uint8_t>(std::lround(px[3] + (255 - px[3]) * a));
}

float Fract(float v) {
  return v - std::floor(v);
}

// The poster's text: centred lines in the secondary colour, as large as the sheet allows.
void PrintText(TextureImage& image, const ProceduralTexture& t, const FontAtlas& atlas) {
  TextLayoutSettings settings;
  // Laid out at the atlas's own pixel size first; the fit to the sheet is a single scale applied
  // to the quads afterwards.
  settings.fontSize = static_cast<float>(atlas.PixelSize());
  settings.alignment = HorizontalAlignment::kCenter;
  settings.color = t.secondary;
  const TextLayout unit = LayoutText(atlas, t.text, settings);
  // The sizes are divisors below, so an empty layout has to leave here.
  if (unit.quads.empty() || unit.width <= 0 || unit.height <= 0) return;
  const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  // The tighter of the two limits decides: on a 256 x 256 sheet, a layout of 100 by 40 gives
  // min(2.048, 3.2) = 2.048.
  const float scale = std::min(w * 0.8f / unit.width, h * 0.5f / unit.height);
  const float left = (w - unit.width * scale) * 0.5f;
  const float top = (h - unit.height * scale) * 0.5f;  // from the image's top edge
  for (const TextQuad& q : unit.quads) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left + q.x0 * scale)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(left + q.x1 * scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top + q.y0 * scale)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(top + q.y1 * scale)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Where this pixel's centre falls in the glyph, sampled from the atlas.
        const float fx = ((x + 0.5f) - left) / scale;
        const float fy = ((y + 0.5f) - top) / scale;
        const float tx = (fx - q.x0) / std::max(q.x1 - q.x0, 1e-4f);
        const float ty = (fy - q.y0) / std::max(q.y1 - q.y0, 1e-4f);
        // The pixel box was rounded outwards, so some centres near its edge miss the glyph.
        if (tx < 0 || tx > 1 || ty < 0 || ty > 1) continue;
        // At tx = 1 a glyph that ends at the atlas's right edge would land one texel past the row;
        // the clamp holds it on the last one.
        const int ax = std::clamp(static_cast<int>((q.u0 + (q.u1 - q.u0) * tx) * atlas.Width()), 0,
                                  atlas.Width() - 1);
        const int ay = std::clamp(static_cast<int>((q.v0 + (q.v1 - q.v0) * ty) * atlas.Height()), 0,
                                  atlas.Height() - 1);
        const float coverage =
            atlas.Pixels()[static_cast<std::size_t>(ay) * atlas.Width() + ax] / 255.0f;
        if (coverage <= 0) continue;
        // Image rows run bottom first; the layout's y runs down from the top.
        const int row = image.height - 1 - y;
        Blend(&image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4], q.color,
              coverage);
      }
    }
  }
}

// Whether module (mx, my) of a code `n` modules wide is dark; (0, 0) is the top left.
bool CodeModule(int mx, int my, int n, std::uint64_t textHash) {
  // The three finder squares: a dark ring, a light ring, a dark 3x3 centre, 7 modules wide, with
  // a light separator around them.
  auto finder = [](int x, int y) -> int {  // -1: not in a finder's area
    // The area is 8 x 8, as column 7 and row 7 hold the light separator.
    if (x < 0 || y < 0 || x > 7 || y > 7) return -1;
    if (x == 7 || y == 7) return 0;
    // The larger of the two offsets from the centre (3, 3) numbers the square rings: (0, 0) is on
    // ring 3, dark; (5, 3) on ring 2, light; rings 1 and 0 are the dark centre.
    const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
    return ring == 3 || ring <= 1 ? 1 : 0;
  };
  // Mirrored coordinates let one test serve three corners: with n = 21, module (20, 0) is (0, 0)
  // of the top right finder. At 15 modules or fewer the areas overlap, and the first match in this
  // order wins.
  for (const auto& [fx, fy] :
       {std::pair{mx, my}, std::pair{n - 1 - mx, my}, std::pair{mx, n - 1 - my}}) {
    if (const int f = finder(fx, fy); f >= 0) return f == 1;
  }
  // Timing lines between the finders, as real codes have.
  if (my == 6) return mx % 2 == 0;
  if (mx == 6) return my % 2 == 0;
  // The remaining modules are a pseudo-random fill fixed by the text's hash and the module's
  // index. The same text and size repeat the same pattern, but the text cannot be read back from
  // it.
  const std::uint32_t bits = Mix(static_cast<std::uint32_t>(textHash) ^
                                 Mix(static_cast<std::uint32_t>(textHash >> 32) +
                                     static_cast<std::uint32_t>(my * n + mx) * 0x9E3779B9U));
  return (bits & 1U) != 0;
}

}  // namespace

std::uint64_t TextureKey(const ProceduralTexture& t) {
  if (t.kind == ProceduralTexture::Kind::kNone) return 0;
  // A new field that changes the picture has to be hashed here too, or descriptions that differ
  // only in it would share a key.
  Hasher h;
  h.Value(static_cast<int>(t.kind));
  h.Colour(t.primary);
  h.Colour(t.secondary);
  h.Value(t.columns);
  h.Value(t.rows);
  h.Value(t.lineWidth);
  h.Value(t.seed);
  h.Bytes(t.text.data(), t.text.size());
  h.Value(t.text.size());
  // Hashed in list order, because order shows in the picture: later shapes cover earlier ones.
  for (const PosterShape& s : t.shapes) {
    h.Value(static_cast<int>(s.kind));
    h.Value(s.min.x);
    h.Value(s.min.y);
    h.Value(s.max.x);
    h.Value(s.max.y);
    h.Colour(s.color);
  }
  h.Value(t.width);
  h.Value(t.height);
  // 0 is kept for kNone, so a hash that happens to be 0 becomes 1.
  return h.h == 0 ? 1 : h.h;
}

TextureImage GenerateTexture(const ProceduralTexture& t, const FontAtlas& atlas) {
  using Kind = ProceduralTexture::Kind;
  TextureImage image;
  // At least 1 keeps the divisions by the size valid; at most 2048 a side bounds the pixels at 16
  // MiB.
  image.width = std::clamp(t.width, 1, 2048);
  image.height = std::clamp(t.height, 1, 2048);
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  const int columns = std::max(t.columns, 1), rows = std::max(t.rows, 1);
  // The code: its modules plus a quiet border of two on each side.
  const int modules = std::clamp(t.columns, 11, 64);
  const int codeSpan = modules + 4;
  std::uint64_t textHash = 0;
  if (t.kind == Kind::kCode) {
    Hasher h;
    h.Bytes(t.text.data(), t.text.size());
    textHash = h.h;
  }
  // The width is a share of a cell, split between its two edges: 0.1 colours 0.05 on either side
  // of a boundary, and neighbouring cells together show a line of 0.1. A width of 0 draws no
  // lines.
  const float halfLine = std::clamp(t.lineWidth, 0.0f, 1.0f) * 0.5f;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Sampled at pixel centres, so u and v stay strictly between 0 and 1 and the cell numbers
      // below never reach the column or row count.
      const float u = (x + 0.5f) / image.width, v = (y + 0.5f) / image.height;
      bool second = false;
      switch (t.kind) {
        case Kind::kTiles: {
          const float fu = Fract(u * columns), fv = Fract(v * rows);
          second = std::min(fu, 1 - fu) < halfLine || std::min(fv, 1 - fv) < halfLine;
          break;
        }
        case Kind::kChecker:
          second = (static_cast<int>(u * columns) + static_cast<int>(v * rows)) % 2 == 1;
          break;
        case Kind::kStripes:
          second = static_cast<int>(u * columns) % 2 == 1;
          break;
        case Kind::kNoise: {
          const std::uint32_t r =
              Mix(t.seed * 0x9E3779B9U ^ Mix(static_cast<std::uint32_t>(y * image.width + x)));
          // 40 of the 256 values of the low byte pass, so about 16% of the pixels take the
          // secondary colour.
          second = (r & 0xFF) < 40;
          break;
        }
        case Kind::kCode: {
          // Module rows counted from the top, as a code is read.
          const int mx = static_cast<int>(u * codeSpan) - 2;
          const int my = static_cast<int>((1.0f - v) * codeSpan) - 2;
          // Modules outside the range are the border and keep the primary colour. With 21 modules
          // the span is 25, so on a 100-pixel image x = 8 gives 0.085 * 25 = 2.125, which is
          // module 0 after the border of two.
          second = mx >= 0 && my >= 0 && mx < modules && my < modules &&
                   CodeModule(mx, my, modules, textHash);
          break;
        }
        case Kind::kNone:
        case Kind::kPoster:
          break;
      }
      const Color32 c = (second ? t.secondary : t.primary).ToColor32();
      std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
      if (t.kind != Kind::kPoster) continue;
      for (const PosterShape& s : t.shapes) {
        bool inside = false;
        if (s.kind == PosterShape::Kind::kRectangle) {
          inside = u >= s.min.x && u <= s.max.x && v >= s.min.y && v <= s.max.y;
        } else {
          const float cx = (s.min.x + s.max.x) * 0.5f, cy = (s.min.y + s.max.y) * 0.5f;
          // The floor keeps a shape of no width or height from dividing by zero.
          const float rx = std::max((s.max.x - s.min.x) * 0.5f, 1e-5f);
          const float ry = std::max((s.max.y - s.min.y) * 0.5f, 1e-5f);
          // Offsets measured in radii turn the ellipse that fills the box into a unit circle: a
          // box from 0.2 to 0.6 has its centre at 0.4 and a radius of 0.2, so u = 0.5 gives dx =
          // 0.5.
          const float dx = (u - cx) / rx, dy = (v - cy) / ry;
          inside = dx * dx + dy * dy <= 1.0f;
        }
        if (inside) Blend(px, s.color);
      }
    }
  }
  // Only after the pixel loop, which writes each pixel's base colour and would paint over the
  // text.
  if (t.kind == Kind::kPoster && !t.text.empty()) PrintText(image, t, atlas);
  return image;
}

}  // namespace engine::desktop
