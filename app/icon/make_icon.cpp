// Draws the game's icon with the engine's own poster painter, so the package ships no art made
// elsewhere: a white figure of a restroom sign inside a ring (the loop) on sign blue.
//
//   restroom-loop-icon OUTPUT.png [SIZE]
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/procedural_texture.h"
#include "engine/desktop/screenshot.h"
#include "engine/media/material.h"

namespace {

using engine::Color;
using engine::PosterShape;
using engine::Vector2;

PosterShape Shape(PosterShape::Kind kind, Vector2 min, Vector2 max, Color color) {
  PosterShape shape;
  shape.kind = kind;
  shape.min = min;
  shape.max = max;
  shape.color = color;
  return shape;
}

engine::ProceduralTexture Icon(int size) {
  const Color blue{0.09f, 0.33f, 0.62f};
  const Color white = Color::White();
  constexpr auto kEllipse = PosterShape::Kind::kEllipse;
  constexpr auto kRectangle = PosterShape::Kind::kRectangle;
  engine::ProceduralTexture icon;
  icon.kind = engine::ProceduralTexture::Kind::kPoster;
  icon.primary = blue;
  icon.width = size;
  icon.height = size;
  icon.shapes = {
      // The ring: a white disc with a smaller blue one over it.
      Shape(kEllipse, {0.06f, 0.06f}, {0.94f, 0.94f}, white),
      Shape(kEllipse, {0.14f, 0.14f}, {0.86f, 0.86f}, blue),
      // The figure: head, body, arms and legs.
      Shape(kEllipse, {0.435f, 0.63f}, {0.565f, 0.76f}, white),
      Shape(kRectangle, {0.41f, 0.40f}, {0.59f, 0.60f}, white),
      Shape(kRectangle, {0.35f, 0.44f}, {0.395f, 0.59f}, white),
      Shape(kRectangle, {0.605f, 0.44f}, {0.65f, 0.59f}, white),
      Shape(kRectangle, {0.42f, 0.22f}, {0.49f, 0.39f}, white),
      Shape(kRectangle, {0.51f, 0.22f}, {0.58f, 0.39f}, white),
  };
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "Usage: %s OUTPUT.png [SIZE]\n",
                 argc > 0 ? argv[0] : "restroom-loop-icon");
    return 2;
  }
  int size = 256;
  if (argc == 3) {
    const std::string_view text = argv[2];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc{} || end != text.data() + text.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "%s: SIZE is a whole number of pixels from 16 to 1024\n", argv[0]);
      return 2;
    }
  }
  // The painter takes an atlas for a poster's text; the icon has none, any size will do.
  std::string error;
  const auto atlas = engine::desktop::FontAtlas::Build("", 16, &error);
  if (!atlas) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  const engine::desktop::TextureImage image = engine::desktop::GenerateTexture(Icon(size), *atlas);
  // Textures are painted bottom row first; a PNG starts at the top.
  std::vector<std::uint8_t> rows(image.rgba.size());
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                rows.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * stride));
  }
  if (!engine::desktop::WritePng(argv[1], image.width, image.height, rows, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 1;
  }
  return 0;
}
