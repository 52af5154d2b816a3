#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::desktop {

enum class FontFace { kRegular, kBold };

// One rasterised glyph: its place in the atlas and its metrics in atlas pixels (y up from the
// baseline, as typographers measure).
struct Glyph {
  float advance = 0;
  int width = 0;
  int height = 0;
  int bearingX = 0;  // from the pen position to the bitmap's left edge
  int bearingY = 0;  // from the baseline up to the bitmap's top edge
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct FontMetrics {
  float ascender = 0;
  float descender = 0;  // negative: below the baseline
  float lineHeight = 0;
};

// Every glyph the game can show, in a regular and a bold face, rasterised once into one
// single-channel texture. Built from DejaVu Sans and DejaVu Sans Bold.
class FontAtlas {
 public:
  static constexpr const char* kRegularFile = "DejaVuSans.ttf";
  static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

  // Empty fontDir: the system's font folder. On failure returns null and says why in `error`
  // (which file was missing or unreadable).
  static std::unique_ptr<FontAtlas> Build(const std::string& fontDir, int pixelSize,
                                          std::string* error);
  static std::string SystemFontDir();
  // The characters of the shipped languages and the game's symbols: Latin-1, Latin Extended-A,
  // Greek, Cyrillic, general punctuation, currency signs, and "●", "►", "↑", "↓".
  static const std::vector<char32_t>& CoveredCodePoints();

  // Null when the face has no such glyph.
  const Glyph* Find(FontFace face, char32_t codePoint) const;
  // The glyph shown in place of a missing one.
  const Glyph& Fallback(FontFace face) const;
  const FontMetrics& Metrics(FontFace face) const { return _metrics[Index(face)]; }
  int PixelSize() const { return _pixelSize; }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  // The centre of a block of fully covered texels, for underlines, strikes and solid quads.
  float WhiteU() const { return _whiteU; }
  float WhiteV() const { return _whiteV; }

 private:
  static int Index(FontFace face) { return face == FontFace::kBold ? 1 : 0; }

  int _pixelSize = 0;
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
  std::unordered_map<char32_t, Glyph> _glyphs[2];
  FontMetrics _metrics[2];
  float _whiteU = 0, _whiteV = 0;
};

}  // namespace engine::desktop
