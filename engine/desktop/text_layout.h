#pragma once

#include <string_view>
#include <vector>

#include "engine/core/rich_text.h"
#include "engine/desktop/font_atlas.h"
#include "engine/math/color.h"

namespace engine::desktop {

enum class HorizontalAlignment { kLeft, kCenter, kRight };

struct TextLayoutSettings {
  float fontSize = 32;  // pixels (or world units) per em
  Color color = Color::White();
  float maxWidth = 0;  // wrap at spaces past this width; 0: only at line breaks
  HorizontalAlignment alignment = HorizontalAlignment::kLeft;
  float lineSpacing = 1.0f;
  bool richText = true;  // read <b>, <s>, <color>, <size>... or show the tags as text
};

// One textured quad, in layout units with the origin at the top left of the text block and y
// down. `skew` shifts the top edge right (italics).
struct TextQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float skew = 0;
  Color color;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  float width = 0;   // of the widest line
  float height = 0;  // of all lines
  int lines = 0;
};

// Lays UTF-8 text out in the atlas's glyphs: bold runs take the bold face, strikes and
// underlines become solid quads, colours and sizes follow the tags. Characters the atlas lacks
// show as the replacement glyph; malformed UTF-8 does too.
TextLayout LayoutText(const FontAtlas& atlas, std::string_view text,
                      const TextLayoutSettings& settings);

// The same for text already split into styled runs.
TextLayout LayoutRuns(const FontAtlas& atlas, const std::vector<TextRun>& runs,
                      const TextLayoutSettings& settings);

}  // namespace engine::desktop
