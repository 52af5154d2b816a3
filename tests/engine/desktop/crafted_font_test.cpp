/*
 * Builds glyph atlases from small bitmap fonts written on the spot, to reach glyph shapes that
 * ordinary fonts seldom have. A list of glyphs becomes BDF text, the fixture saves that text in a
 * temporary folder under the file names of both faces, and the atlas builder reads it from there.
 * The tests compare the atlas's pixels and glyph sizes with the patterns, or, where the builder
 * returns null, look for the reason in its error text.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/desktop/font_atlas.h"

namespace {

using engine::desktop::FontAtlas;
using engine::desktop::FontFace;

// Has to match PIXEL_SIZE in the font text below: FreeType does not scale bitmap fonts, so it can
// only select a size the file holds.
constexpr int kCraftedPixelSize = 32;

struct BdfGlyph {
  char32_t codePoint;
  int width;
  int height;
  // Row r, column c is set when pattern(r, c) is true.
  bool (*pattern)(int row, int column);
};

// A bitmap font in the plain-text BDF format, which FreeType reads whatever the file is called:
// its glyphs come out of FreeType as 1-bit rows.
std::string Bdf(const std::vector<BdfGlyph>& glyphs) {
  // STARTPROPERTIES gives the number of property lines that follow, so it changes with them. The
  // ISO10646 charset is what lets FreeType look glyphs up by Unicode code point.
  std::string text =
      "STARTFONT 2.1\nFONT -crafted-test-medium-r-normal--32-320-75-75-c-160-iso10646-1\n"
      "SIZE 32 75 75\nFONTBOUNDINGBOX 16 32 0 -4\nSTARTPROPERTIES 5\nPIXEL_SIZE 32\n"
      "FONT_ASCENT 28\nFONT_DESCENT 4\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\n"
      "ENDPROPERTIES\n";
  text += "CHARS " + std::to_string(glyphs.size()) + "\n";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const BdfGlyph& g : glyphs) {
    const auto cp = static_cast<unsigned>(g.codePoint);
    // Code points are written in decimal, as BDF requires; the test that damages 'A' finds it by
    // its ENCODING 65 line.
    text += "STARTCHAR u" + std::to_string(cp) + "\nENCODING " + std::to_string(cp) +
            "\nSWIDTH 500 0\nDWIDTH 16 0\nBBX " + std::to_string(g.width) + " " +
            std::to_string(g.height) + " 0 0\nBITMAP\n";
    // Rows are padded to whole bytes: 13 columns take (13 + 7) / 8 = 2 bytes. A width of 0 takes
    // none, which leaves an empty line per row.
    const int bytes = (g.width + 7) / 8;
    for (int r = 0; r < g.height; ++r) {
      for (int b = 0; b < bytes; ++b) {
        int value = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int c = b * 8 + bit;
          // The leftmost column is the highest bit, and columns past the width stay 0. Row 0 of a
          // checker 13 wide sets the even columns, giving AA for the first byte and A8 for the
          // second.
          if (c < g.width && g.pattern(r, c)) value |= 0x80 >> bit;
        }
        text += kHex[value >> 4];
        text += kHex[value & 15];
      }
      text += '\n';
    }
    text += "ENDCHAR\n";
  }
  text += "ENDFONT\n";
  return text;
}

class CraftedFontTest : public ::testing::Test {
 protected:
  CraftedFontTest() {
    std::string pattern = ::testing::TempDir() + "restroom-font-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer,
    // and the string holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    _dir = pattern;
  }
  ~CraftedFontTest() override {
    std::error_code ec;
    // The overload with an error code reports failure without throwing a filesystem error, which
    // would end the program from a destructor.
    std::filesystem::remove_all(_dir, ec);
  }

  // Both faces from the same font.
  std::unique_ptr<FontAtlas> Build(const std::vector<BdfGlyph>& glyphs, std::string& error) {
    return Build(Bdf(glyphs), error);
  }
  // Takes the text itself, so that a test can damage the font before it is written.
  std::unique_ptr<FontAtlas> Build(const std::string& text, std::string& error) {
    for (const char* name : {FontAtlas::kRegularFile, FontAtlas::kBoldFile}) {
      // The stream is a temporary, flushed and closed at the end of this statement, so the file is
      // complete when the atlas is built.
      std::ofstream(_dir / name, std::ios::binary) << text;
    }
    return FontAtlas::Build(_dir.string(), kCraftedPixelSize, &error);
  }

 private:
  std::filesystem::path _dir;
};

bool Checker(int row, int column) {
  return (row + column) % 2 == 0;
}
bool Full(int, int) {
  return true;
}

TEST_F(CraftedFontTest, OneBitGlyphsAreConvertedToFullCoverage) {
  std::string error;
  const auto atlas = Build({{U'?', 13, 20, Checker}, {U'A', 9, 5, Full}}, error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto* g = atlas->Find(FontFace::kBold, U'?');
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->width, 13);
  ASSERT_EQ(g->height, 20);
  // Turns the texture coordinate back into a texel. Adding 0.5 rounds, since a product such as
  // 41.9999 would otherwise be cut to 41.
  const int x0 = static_cast<int>(g->u0 * atlas->Width() + 0.5f);
  const int y0 = static_cast<int>(g->v0 * atlas->Height() + 0.5f);
  for (int r = 0; r < g->height; ++r) {
    for (int c = 0; c < g->width; ++c) {
      const auto texel =
          atlas->Pixels()[static_cast<std::size_t>(y0 + r) * atlas->Width() + x0 + c];
      ASSERT_EQ(texel, Checker(r, c) ? 255 : 0) << "row " << r << " column " << c;
    }
  }
}

TEST_F(CraftedFontTest, AGlyphOfRowsWithoutColumnsIsKeptEmpty) {
  std::string error;
  const auto atlas = Build({{U'?', 8, 8, Full}, {U'I', 0, 12, Full}}, error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto* g = atlas->Find(FontFace::kRegular, U'I');
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->width, 0);
  // The advance comes from the DWIDTH of 16, not from the bitmap, so the glyph still moves the
  // pen.
  EXPECT_GT(g->advance, 0.0f);
}

TEST_F(CraftedFontTest, AGlyphWithASizeButNoRowsIsDrawnBlank) {
  std::string text = Bdf({{U'?', 8, 8, Full}, {U'A', 7, 12, Full}});
  // The rows of 'A' (its BITMAP block) left out, as in a damaged file.
  const std::size_t a = text.find("ENCODING 65\n");
  ASSERT_NE(a, std::string::npos);
  const std::size_t rows = text.find("BITMAP\n", a);
  // Removes everything from BITMAP up to the glyph's ENDCHAR. The BBX line stays and still
  // promises 7 by 12 pixels.
  text.erase(rows, text.find("ENDCHAR", rows) - rows);
  std::string error;
  const auto atlas = Build(text, error);
  ASSERT_NE(atlas, nullptr) << error;
  const auto* g = atlas->Find(FontFace::kRegular, U'A');
  ASSERT_NE(g, nullptr);
  const int x0 = static_cast<int>(g->u0 * atlas->Width() + 0.5f);
  const int y0 = static_cast<int>(g->v0 * atlas->Height() + 0.5f);
  for (int r = 0; r < g->height; ++r) {
    for (int c = 0; c < g->width; ++c) {
      ASSERT_EQ(atlas->Pixels()[static_cast<std::size_t>(y0 + r) * atlas->Width() + x0 + c], 0);
    }
  }
}

TEST_F(CraftedFontTest, AGlyphLargerThanTheAtlasRefusesTheFontClearly) {
  struct Case {
    const char* name;
    BdfGlyph glyph;
  };
  // Each glyph breaks one limit only: 3000 is over the width of 2048, and 9000 is over the height
  // of 8192.
  const Case cases[] = {
      {"wider", {U'W', 3000, 4, Full}},
      {"taller", {U'T', 8, 9000, Full}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(Build({{U'?', 8, 8, Full}, c.glyph}, error), nullptr);
    EXPECT_NE(error.find(std::to_string(c.glyph.width) + "x" + std::to_string(c.glyph.height) +
                         " pixels at size 32, larger than the 2048x8192 glyph atlas"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(FontAtlas::kRegularFile), std::string::npos) << error;
  }
}

TEST_F(CraftedFontTest, GlyphsThatTogetherOverflowTheAtlasRefuseTheFont) {
  // Twenty of these fill a row of the atlas (FreeType reads no bitmap glyph of more than 64 KB);
  // the two faces need six rows, taller than it.
  std::vector<BdfGlyph> glyphs = {{U'?', 8, 8, Full}};
  // With 100 pixels each, twenty glyphs take 2000 of the 2048 columns, so sixty take three rows
  // per face. Six rows of 1500 make 9000, over 8192, though each glyph would fit alone.
  for (char32_t c = U'A'; c < U'A' + 60; ++c) glyphs.push_back({c, 100, 1500, Full});
  std::string error;
  EXPECT_EQ(Build(glyphs, error), nullptr);
  EXPECT_NE(error.find("do not fit the 2048x8192 glyph atlas"), std::string::npos) << error;
}

}  // namespace
