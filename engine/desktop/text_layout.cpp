/*
 * Turns text into coloured quads for one block, in three passes over a flat list of characters.
 * LayoutText makes the styled runs and LayoutRuns does the rest: it flattens them to one Character
 * per code point, cuts that list into PlacedLine ranges, then walks the ranges with a pen to emit
 * glyph, strike and underline quads. Measuring and placing share the same `scale` and `advance`
 * helpers, so a line's measured width is the distance the pen travels over it.
 */
#include "engine/desktop/text_layout.h"

#include "engine/core/utf8.h"

#include <algorithm>

namespace engine::desktop {
namespace {

// One code point with its style already resolved, so lines can break inside or across runs without
// looking back at them.
struct Character {
  char32_t codePoint;
  FontFace face;
  float size;
  Color color;
  bool strike, underline, italic;
};

struct PlacedLine {
  std::size_t begin, end;  // characters [begin, end) drawn on this line
  float width;
  float ascent;   // the tallest run's ascender, scaled
  float descent;  // the deepest run's descender, scaled, positive
};

// A tab indents by this many spaces; it has no glyph of its own.
constexpr float kSpacesPerTab = 4.0f;

// A tab borrows the space glyph of its face; if the atlas has none, it goes through the ordinary
// lookup and then the fallback, like any other character.
const Glyph& GlyphOf(const FontAtlas& atlas, const Character& c) {
  if (c.codePoint == U'\t') {
    if (const Glyph* space = atlas.Find(c.face, U' ')) return *space;
  }
  if (const Glyph* g = atlas.Find(c.face, c.codePoint)) return *g;
  return atlas.Fallback(c.face);
}

}  // namespace

TextLayout LayoutText(const FontAtlas& atlas, std::string_view text,
                      const TextLayoutSettings& settings) {
  if (settings.richText) return LayoutRuns(atlas, ParseRichText(text), settings);
  return LayoutRuns(atlas, {TextRun{std::string(text), TextStyle{}}}, settings);
}

TextLayout LayoutRuns(const FontAtlas& atlas, const std::vector<TextRun>& runs,
                      const TextLayoutSettings& settings) {
  std::vector<Character> chars;
  auto append = [&](std::string_view runText, const TextStyle& style) {
    // A tag's colour keeps its own RGB but its alpha is multiplied by the settings' alpha, so
    // fading the whole text fades tagged parts too: 0.5 under 0.5 gives 0.25.
    const Character proto{
        0,
        style.bold ? FontFace::kBold : FontFace::kRegular,
        style.size.value_or(settings.fontSize),
        style.color ? style.color->WithAlpha(style.color->a * settings.color.a) : settings.color,
        style.strike,
        style.underline,
        style.italic};
    for (char32_t cp : utf8::Decode(runText)) {
      Character c = proto;
      c.codePoint = cp;
      chars.push_back(c);
    }
  };
  for (const TextRun& run : runs) append(run.text, run.style);

  const float px = static_cast<float>(atlas.PixelSize());
  // Glyph measures are in atlas pixels; size 32 from an atlas baked at 64 scales them by 0.5.
  auto scale = [&](const Character& c) { return c.size / px; };
  auto advance = [&](const Character& c) {
    if (c.codePoint == U'\n') return 0.0f;
    const float a = GlyphOf(atlas, c).advance * scale(c);
    return c.codePoint == U'\t' ? a * kSpacesPerTab : a;
  };

  // Break into lines: at '\n', and at the last space before the width runs out.
  std::vector<PlacedLine> lines;
  std::size_t begin = 0;
  // `<=` lets empty text yield one line, and text ending in a newline yield an empty last line.
  while (begin <= chars.size()) {
    float width = 0;
    std::size_t end = begin;
    std::size_t lastSpace = std::string::npos;
    for (; end < chars.size(); ++end) {
      if (chars[end].codePoint == U'\n') break;
      const float a = advance(chars[end]);
      // With advances of 10 and a maximum of 45, "ab cde" overflows at 'd' and goes back to the
      // space, giving "ab" and "cde"; a word without a space is cut at the overflowing character.
      // `end > begin` accepts a first character wider than the maximum, without which the loop
      // would never advance.
      if (settings.maxWidth > 0 && width + a > settings.maxWidth && end > begin) {
        if (lastSpace != std::string::npos) end = lastSpace;
        break;
      }
      if (chars[end].codePoint == U' ') lastSpace = end;
      width += a;
    }
    PlacedLine line{begin, end, 0, 0, 0};
    // Measured afresh, because the scan's width may include characters after the space it went
    // back to.
    for (std::size_t i = begin; i < end; ++i) {
      line.width += advance(chars[i]);
      const FontMetrics& m = atlas.Metrics(chars[i].face);
      line.ascent = std::max(line.ascent, m.ascender * scale(chars[i]));
      line.descent = std::max(line.descent, -m.descender * scale(chars[i]));
    }
    // An empty line has no characters to measure, so it takes the regular face at the default size
    // and keeps its height.
    if (line.ascent == 0 && line.descent == 0) {
      const FontMetrics& m = atlas.Metrics(FontFace::kRegular);
      line.ascent = m.ascender * settings.fontSize / px;
      line.descent = -m.descender * settings.fontSize / px;
    }
    lines.push_back(line);
    if (end >= chars.size()) break;
    // Skip the break character (the newline, or the space the line was broken at).
    begin = (chars[end].codePoint == U'\n' || chars[end].codePoint == U' ') ? end + 1 : end;
  }

  TextLayout layout;
  layout.lines = static_cast<int>(lines.size());
  // Alignment is relative to the widest line, not to maxWidth, so this must be known before
  // placing: beside a line of 100, one of 60 starts at 20 centred or 40 right-aligned.
  for (const PlacedLine& line : lines) layout.width = std::max(layout.width, line.width);
  float penY = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const PlacedLine& line = lines[li];
    const float lineHeight = (line.ascent + line.descent) * settings.lineSpacing;
    const float baseline = penY + line.ascent;
    float penX = 0;
    if (settings.alignment == HorizontalAlignment::kCenter)
      penX = (layout.width - line.width) * 0.5f;
    if (settings.alignment == HorizontalAlignment::kRight) penX = layout.width - line.width;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Character& c = chars[i];
      const Glyph& g = GlyphOf(atlas, c);
      const float s = scale(c);
      const float a = advance(c);
      if (g.width > 0 && g.height > 0) {
        TextQuad q;
        q.x0 = penX + g.bearingX * s;
        q.x1 = q.x0 + g.width * s;
        q.y0 = baseline - g.bearingY * s;
        q.y1 = q.y0 + g.height * s;
        q.u0 = g.u0, q.v0 = g.v0, q.u1 = g.u1, q.v1 = g.v1;
        q.skew = c.italic ? g.height * s * 0.2f : 0.0f;
        q.color = c.color;
        layout.quads.push_back(q);
      }
      const float thickness = std::max(1.0f, c.size * 0.06f);
      // Spans the character's whole advance, spaces included, so neighbouring quads join into one
      // unbroken line.
      auto line_quad = [&](float yCentre) {
        TextQuad q;
        q.x0 = penX;
        q.x1 = penX + a;
        q.y0 = yCentre - thickness * 0.5f;
        q.y1 = yCentre + thickness * 0.5f;
        q.u0 = q.u1 = atlas.WhiteU();
        q.v0 = q.v1 = atlas.WhiteV();
        q.color = c.color;
        layout.quads.push_back(q);
      };
      // Through the middle of the lower-case letters, and just under the baseline.
      if (c.strike) line_quad(baseline - c.size * 0.3f);
      if (c.underline) line_quad(baseline + c.size * 0.1f);
      penX += a;
    }
    penY += lineHeight;
  }
  layout.height = penY;
  return layout;
}

}  // namespace engine::desktop
