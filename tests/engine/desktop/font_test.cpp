/*
 * Checks the font atlas and the text layout built on it: which characters have glyphs, how glyphs
 * are packed, how a failed build reports itself, and how tags, wrapping, alignment and tabs turn
 * into quads. The fixture's tests share one atlas, built before the first of them and only read
 * after that. Layout tests recognise what a quad draws by its texture coordinates, comparing them
 * with the atlas's glyphs or with its white spot, which lines are drawn from.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/utf8.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/text_layout.h"

namespace {

using engine::Color;
using engine::desktop::FontAtlas;
using engine::desktop::FontFace;
using engine::desktop::HorizontalAlignment;
using engine::desktop::LayoutText;
using engine::desktop::TextLayout;
using engine::desktop::TextLayoutSettings;

// Used both to build the atlas and as the layouts' font size, so glyph measures in atlas pixels
// can be compared with quad positions without scaling.
constexpr int kPixelSize = 32;

class FontTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so both faces aren't rasterised again for each test.
  static void SetUpTestSuite() {
    std::string error;
    atlas_ = FontAtlas::Build("", kPixelSize, &error);
    ASSERT_NE(atlas_, nullptr) << error;
  }
  // Frees the atlas when the suite ends instead of leaving it to static destruction at exit.
  static void TearDownTestSuite() { atlas_.reset(); }
  static const FontAtlas& Atlas() { return *atlas_; }

  // Adds up the pixel values in a glyph's atlas rectangle, as a measure of how much ink it has.
  // The face must have the character, since the result of Find is used directly.
  static float Coverage(FontFace face, char32_t c) {
    const auto* g = Atlas().Find(face, c);
    float sum = 0;
    // Texture coordinates are fractions of the atlas size; multiplying by that size gives the
    // pixel of the glyph's top left corner.
    const int x0 = static_cast<int>(g->u0 * Atlas().Width());
    const int y0 = static_cast<int>(g->v0 * Atlas().Height());
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x) {
        // Pixels are stored row by row, one value each. The cast comes first so that the row
        // offset is computed in size_t rather than int.
        sum += Atlas().Pixels()[static_cast<std::size_t>(y0 + y) * Atlas().Width() + x0 + x];
      }
    }
    return sum;
  }

 private:
  static inline std::unique_ptr<FontAtlas> atlas_;
};

TEST_F(FontTest, BothFacesHaveEveryCoveredCharacter) {
  for (FontFace face : {FontFace::kRegular, FontFace::kBold}) {
    for (char32_t c : FontAtlas::CoveredCodePoints()) {
      EXPECT_NE(Atlas().Find(face, c), nullptr)
          << "U+" << std::hex << static_cast<unsigned>(c) << " bold=" << (face == FontFace::kBold);
    }
  }
}

TEST_F(FontTest, EveryCharacterOfTheShippedTextsIsDrawable) {
  std::ifstream in(std::string(RESTROOM_SOURCE_ASSETS) + "/Brennick_Localization.tsv");
  ASSERT_TRUE(in) << "the localization table is shipped in assets/";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<char32_t> used;
  for (char32_t c : engine::utf8::Decode(text)) {
    // Control characters such as the table's tabs and line ends separate text and need no glyph.
    if (c >= 0x20) used.insert(c);
  }
  // The game's own symbols, drawn by code rather than read from the table.
  used.insert({U'●', U'►', U'↑', U'↓'});
  // Guards against a check that passes on nothing: an empty or cut-off table would leave few
  // characters to look up.
  ASSERT_GT(used.size(), 100u);
  for (char32_t c : used) {
    EXPECT_NE(Atlas().Find(FontFace::kRegular, c), nullptr)
        << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_NE(Atlas().Find(FontFace::kBold, c), nullptr)
        << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST_F(FontTest, BoldInksMoreThanRegular) {
  for (char32_t c : {U'W', U'ж', U'Ω', U'é'}) {
    // Bold must have over a tenth more ink, so two faces loaded from the same font would fail
    // here.
    EXPECT_GT(Coverage(FontFace::kBold, c), Coverage(FontFace::kRegular, c) * 1.1f)
        << "U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST_F(FontTest, GlyphsDoNotOverlapInTheAtlas) {
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (FontFace face : {FontFace::kRegular, FontFace::kBold}) {
    for (char32_t c : FontAtlas::CoveredCodePoints()) {
      const auto* g = Atlas().Find(face, c);
      // A glyph without width takes no room in the atlas, so it can't overlap another.
      if (!g || g->width == 0) continue;
      // Rounded, because the fraction times the size may land just under the whole pixel and
      // truncation would then shift the box by one.
      const int x0 = static_cast<int>(std::lround(g->u0 * Atlas().Width()));
      const int y0 = static_cast<int>(std::lround(g->v0 * Atlas().Height()));
      boxes.push_back({x0, y0, x0 + g->width, y0 + g->height});
    }
  }
  std::size_t overlaps = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      // Right and bottom edges are exclusive, so boxes that only touch don't count: spans 0 to 10
      // and 10 to 20 fail the test 10 < 10.
      if (a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) ++overlaps;
    }
  }
  // Overlaps are counted first and checked once, so a bad packing gives one failure instead of one
  // for each pair.
  EXPECT_EQ(overlaps, 0u);
  for (const Box& b : boxes) {
    ASSERT_LE(b.x1, Atlas().Width());
    ASSERT_LE(b.y1, Atlas().Height());
  }
}

TEST(FontAtlasBuild, AMissingFontFolderSaysWhatIsMissingAndHowToFixIt) {
  std::string error;
  EXPECT_EQ(FontAtlas::Build("/nonexistent/fonts", 16, &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("--font-dir"), std::string::npos) << error;
}

// A FIFO (or a device) in the font's place would block the start for ever on its read.
TEST(FontAtlasBuild, AFontThatIsNoRegularFileIsRefused) {
  // mkdtemp replaces the six X characters in place, so from the next line on the string holds the
  // real folder name.
  std::string folder = ::testing::TempDir() + "restroom-fifo-font-XXXXXX";
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string fifo = folder + "/DejaVuSans.ttf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_EQ(FontAtlas::Build(folder, 16, &error), nullptr);
  EXPECT_NE(error.find("cannot read the font " + fifo + ": not a regular file"), std::string::npos)
      << error;
  std::filesystem::remove_all(folder);
}

TEST_F(FontTest, BoldRunsUseTheBoldFace) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  const TextLayout plain = LayoutText(Atlas(), "W", s);
  const TextLayout bold = LayoutText(Atlas(), "<b>W</b>", s);
  ASSERT_EQ(plain.quads.size(), 1u);
  ASSERT_EQ(bold.quads.size(), 1u);
  // Both faces live in the same atlas, so the left texture coordinate tells which face the W came
  // from.
  EXPECT_EQ(bold.quads[0].u0, Atlas().Find(FontFace::kBold, U'W')->u0);
  EXPECT_EQ(plain.quads[0].u0, Atlas().Find(FontFace::kRegular, U'W')->u0);
  EXPECT_GT(bold.width, plain.width);
}

// An underline lies wholly under the baseline (a tenth of the size below it, to its centre), a
// strike above it, across the lower-case letters.
TEST_F(FontTest, AnUnderlineLiesUnderTheBaselineAndAStrikeAboveIt) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  const auto* x = Atlas().Find(FontFace::kRegular, U'x');
  ASSERT_NE(x, nullptr);
  for (const char* text : {"<u>x</u>", "<s>x</s>"}) {
    SCOPED_TRACE(text);
    const TextLayout t = LayoutText(Atlas(), text, s);
    ASSERT_EQ(t.quads.size(), 2u);
    const engine::desktop::TextQuad& glyph = t.quads[0];
    const engine::desktop::TextQuad& line = t.quads[1];
    // The glyph's quad comes first and its line second; a line samples the atlas's white spot
    // instead of a glyph.
    ASSERT_EQ(line.u0, Atlas().WhiteU());
    // bearingY is the distance from the baseline up to the glyph's top, so adding it to the quad's
    // top gives the baseline. Y grows downwards.
    const float baseline = glyph.y0 + static_cast<float>(x->bearingY);
    const float centre = (line.y0 + line.y1) / 2;
    // The second character of the text is the tag's letter, u or s.
    if (text[1] == 'u') {
      EXPECT_GT(line.y0, baseline);
      // At size 32 the centre lies 3.2 pixels under the baseline. With a thickness of 1.92 the
      // underline runs from 2.24 to 4.16 below it.
      EXPECT_NEAR(centre - baseline, 0.1f * kPixelSize, 1e-3f);
    } else {
      EXPECT_LT(line.y1, baseline);
      // The strike's centre is 9.6 pixels above the baseline.
      EXPECT_NEAR(baseline - centre, 0.3f * kPixelSize, 1e-3f);
    }
    EXPECT_NEAR(line.y1 - line.y0, 0.06f * kPixelSize, 1e-3f);
    EXPECT_EQ(line.x0, 0.0f);
    EXPECT_NEAR(line.x1, t.width, 1e-3f);
  }
}

TEST_F(FontTest, StrikeDrawsALineAcrossTheStruckRunOnly) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  const TextLayout t = LayoutText(Atlas(), "ab<s>cd</s>", s);
  std::vector<const engine::desktop::TextQuad*> lines;
  for (const auto& q : t.quads) {
    // Both edges of a line quad sample the same spot, while a glyph's quad spans a range of the
    // texture.
    if (q.u0 == Atlas().WhiteU() && q.u1 == Atlas().WhiteU()) lines.push_back(&q);
  }
  ASSERT_EQ(lines.size(), 2u) << "one line segment per struck character";
  const float ab = LayoutText(Atlas(), "ab", s).width;
  // The first segment starts where "ab" ends and the second reaches the end of the text, so a and
  // b stay unstruck.
  EXPECT_NEAR(lines[0]->x0, ab, 1e-3f);
  EXPECT_NEAR(lines[1]->x1, t.width, 1e-3f);
  // Through the letters: between the top of the line and the baseline.
  EXPECT_GT(lines[0]->y0, 0.0f);
  EXPECT_LT(lines[0]->y1, Atlas().Metrics(FontFace::kRegular).ascender);
}

TEST_F(FontTest, ColourAndSizeTagsStyleTheirRuns) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  s.color = Color::White();
  const TextLayout t = LayoutText(Atlas(), "H<color=#FF0000><size=64>H</size></color>H", s);
  ASSERT_EQ(t.quads.size(), 3u);
  EXPECT_EQ(t.quads[0].color, Color::White());
  EXPECT_EQ(t.quads[1].color, Color::Red());
  EXPECT_EQ(t.quads[2].color, Color::White());
  const float small = t.quads[0].y1 - t.quads[0].y0;
  const float big = t.quads[1].y1 - t.quads[1].y0;
  // The size tag asks for 64, twice the 32 around it. The tolerance leaves room for glyph boxes
  // being whole pixels.
  EXPECT_NEAR(big / small, 2.0f, 0.1f);
  // The tall run sits on the same baseline as its neighbours.
  EXPECT_NEAR(t.quads[0].y1, t.quads[1].y1, 1.0f);
}

TEST_F(FontTest, UnknownTagsAreShownAsText) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  // The eight characters of "<wobble>" each get a quad. With rich text off, even a known tag is
  // plain text: "<b>" gives three.
  EXPECT_EQ(LayoutText(Atlas(), "<wobble>", s).quads.size(), 8u);
  s.richText = false;
  EXPECT_EQ(LayoutText(Atlas(), "<b>", s).quads.size(), 3u);
}

TEST_F(FontTest, WrapsAtSpacesAndBreaksLines) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  const float word = LayoutText(Atlas(), "toilet", s).width;
  // Room for one word but not for two, so three words must take three lines.
  s.maxWidth = word * 1.5f;
  const TextLayout wrapped = LayoutText(Atlas(), "toilet toilet toilet", s);
  EXPECT_EQ(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, s.maxWidth);
  // Zero sets no width limit, so only the line breaks in the text count. The last one opens an
  // empty third line, which adds to the height as well.
  s.maxWidth = 0;
  const TextLayout broken = LayoutText(Atlas(), "one\ntwo\n", s);
  EXPECT_EQ(broken.lines, 3);
  const TextLayout single = LayoutText(Atlas(), "one", s);
  EXPECT_NEAR(broken.height, single.height * 3, 1e-3f);
}

TEST_F(FontTest, AlignmentShiftsShortLines) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  s.alignment = HorizontalAlignment::kCenter;
  const TextLayout t = LayoutText(Atlas(), "WWWW\nW", s);
  // The last quad is the lone W of the second line, which is placed within the width of the longer
  // first line.
  const auto& last = t.quads.back();
  const float glyphCentre = (last.x0 + last.x1) * 0.5f;
  // The quad covers the ink, not the full advance, so its centre may be a little off: up to 3.2
  // pixels here, and 4.8 for the right edge below.
  EXPECT_NEAR(glyphCentre, t.width * 0.5f, kPixelSize * 0.1f);
  s.alignment = HorizontalAlignment::kRight;
  const TextLayout r = LayoutText(Atlas(), "WWWW\nW", s);
  EXPECT_NEAR(r.quads.back().x1, r.width, kPixelSize * 0.15f);
}

TEST_F(FontTest, ATabIndentsByFourSpacesAndDrawsNothing) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  const TextLayout tabbed = LayoutText(Atlas(), "\tW", s);
  const TextLayout spaced = LayoutText(Atlas(), "    W", s);
  ASSERT_EQ(tabbed.quads.size(), 1u) << "the W only";
  // Spaces draw no quads either, so the first quad of both layouts is the W.
  EXPECT_NEAR(tabbed.quads[0].x0, spaced.quads[0].x0, 1e-3f);
  EXPECT_NEAR(tabbed.width, spaced.width, 1e-3f);
}

TEST_F(FontTest, MissingCharactersShowTheReplacementGlyph) {
  TextLayoutSettings s;
  s.fontSize = kPixelSize;
  // Three bytes but one code point, so one replacement glyph is expected and not three.
  const TextLayout t = LayoutText(Atlas(), "\xE4\xB8\xAD", s);  // a CJK character
  ASSERT_EQ(t.quads.size(), 1u);
  EXPECT_EQ(t.quads[0].u0, Atlas().Fallback(FontFace::kRegular).u0);
}

}  // namespace
