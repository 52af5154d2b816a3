#include "engine/desktop/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/log_text.h"

namespace engine::desktop {
namespace {

constexpr int kAtlasWidth = 2048;
// The tallest atlas built: every OpenGL driver the game runs on takes textures this large, and
// the shipped fonts need a small part of it even at the largest text size.
constexpr int kMaxAtlasHeight = 8192;
// Room around each glyph so that linear filtering and the smaller mip levels do not pick up a
// neighbour.
constexpr int kPadding = 2;
constexpr int kWhiteBlock = 4;

struct Bitmap {
  char32_t codePoint;
  int face;
  Glyph glyph;
  std::vector<std::uint8_t> pixels;
};

class FreeTypeLibrary {
 public:
  FreeTypeLibrary() { _ok = FT_Init_FreeType(&_library) == 0; }
  ~FreeTypeLibrary() {
    if (_ok) FT_Done_FreeType(_library);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  bool Ok() const { return _ok; }
  FT_Library Get() const { return _library; }

 private:
  FT_Library _library = nullptr;
  bool _ok = false;
};

class FaceHandle {
 public:
  ~FaceHandle() {
    if (_face) FT_Done_Face(_face);
  }
  FT_Face* Out() { return &_face; }
  FT_Face Get() const { return _face; }

 private:
  FT_Face _face = nullptr;
};

// The most a font file may hold; DejaVu Sans is 0.7 MB.
constexpr off_t kMaxFontBytes = off_t{64} << 20;

// A font file's bytes, read here rather than by FreeType: a FIFO or a device in the font's place
// would block FreeType's read for ever, so anything but a regular file is refused first. Returns
// an empty text when the file reads, else why it does not.
std::string ReadFontFile(const std::string& path, std::vector<FT_Byte>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  std::string why;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size > kMaxFontBytes) {
    why = "larger than 64 MiB";
  } else {
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) why = "it ends before its size";
  }
  ::close(fd);
  return why;
}

void AddRange(std::vector<char32_t>& out, char32_t first, char32_t last) {
  for (char32_t c = first; c <= last; ++c) out.push_back(c);
}

// A bitmap FreeType owns.
class BitmapHandle {
 public:
  explicit BitmapHandle(FT_Library library) : _library(library) { FT_Bitmap_Init(&_bitmap); }
  ~BitmapHandle() { FT_Bitmap_Done(_library, &_bitmap); }
  BitmapHandle(const BitmapHandle&) = delete;
  BitmapHandle& operator=(const BitmapHandle&) = delete;
  FT_Bitmap* Get() { return &_bitmap; }

 private:
  FT_Library _library;
  FT_Bitmap _bitmap;
};

// The glyph's coverage, one byte per pixel from 0 to 255, row after row from the top. Outline
// fonts render 8-bit rows already; bitmap fonts (.pcf, .bdf, a TrueType's embedded strikes)
// give 1, 2 or 4 bits per pixel, and a bitmap may be stored bottom row first. False for kinds
// that carry no coverage (colour or sub-pixel bitmaps).
bool CoverageOf(FT_Library library, const FT_Bitmap& source, std::vector<std::uint8_t>& out) {
  const int width = static_cast<int>(source.width);
  const int rows = static_cast<int>(source.rows);
  out.assign(static_cast<std::size_t>(width) * rows, 0);
  // FreeType gives a bitmap font's glyph that lists a size but no rows a bitmap of that size
  // without pixels: it is drawn blank.
  if (width == 0 || rows == 0 || source.buffer == nullptr) return true;
  switch (source.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_GRAY2:
    case FT_PIXEL_MODE_GRAY4:
    case FT_PIXEL_MODE_MONO:
      break;
    default:
      return false;
  }
  BitmapHandle converted(library);
  // One byte per pixel, rows packed, top row first, values from 0 to num_grays - 1.
  if (FT_Bitmap_Convert(library, &source, converted.Get(), 1) != 0) return false;
  const FT_Bitmap& gray = *converted.Get();
  if (static_cast<int>(gray.width) != width || static_cast<int>(gray.rows) != rows) return false;
  const int levels = gray.num_grays > 1 ? gray.num_grays - 1 : 1;
  const int pitch = gray.pitch < 0 ? -gray.pitch : gray.pitch;
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* row = gray.buffer + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      const int value = std::min<int>(row[x], levels);
      out[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint8_t>((value * 255 + levels / 2) / levels);
    }
  }
  return true;
}

std::string CodePointName(char32_t codePoint) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
  return text;
}

}  // namespace

std::string FontAtlas::SystemFontDir() {
  return RESTROOM_SYSTEM_FONT_DIR;
}

const std::vector<char32_t>& FontAtlas::CoveredCodePoints() {
  static const std::vector<char32_t> points = [] {
    std::vector<char32_t> p;
    AddRange(p, 0x20, 0x7E);    // ASCII
    AddRange(p, 0xA0, 0xFF);    // Latin-1 supplement
    AddRange(p, 0x100, 0x17F);  // Latin Extended-A
    AddRange(p, 0x384, 0x38A);  // Greek tonos and accented capitals
    p.push_back(0x38C);
    AddRange(p, 0x38E, 0x3A1);
    AddRange(p, 0x3A3, 0x3CE);    // the rest of modern Greek
    AddRange(p, 0x400, 0x45F);    // Cyrillic
    AddRange(p, 0x490, 0x491);    // Ukrainian ghe with upturn
    AddRange(p, 0x2010, 0x2027);  // dashes, quotes, bullets, ellipsis
    AddRange(p, 0x2030, 0x203A);
    p.push_back(0x20AC);  // euro
    p.push_back(0x20BD);  // rouble
    p.push_back(0x2122);  // trade mark
    p.push_back(0x2191);  // ↑
    p.push_back(0x2193);  // ↓
    p.push_back(0x25BA);  // ►
    p.push_back(0x25CF);  // ●
    p.push_back(0x2713);  // ✓ and ✗, the anomaly log's found and missed marks
    p.push_back(0x2717);
    p.push_back(0xFFFD);  // replacement character
    return p;
  }();
  return points;
}

std::unique_ptr<FontAtlas> FontAtlas::Build(const std::string& fontDir, int pixelSize,
                                            std::string* error) {
  auto fail = [&](std::string message) -> std::unique_ptr<FontAtlas> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  const std::filesystem::path dir = fontDir.empty() ? SystemFontDir() : fontDir;
  FreeTypeLibrary library;
  if (!library.Ok()) return fail("FreeType could not start");

  auto atlas = std::make_unique<FontAtlas>();
  atlas->_pixelSize = pixelSize;
  std::vector<Bitmap> bitmaps;
  const char* files[2] = {kRegularFile, kBoldFile};
  for (int face = 0; face < 2; ++face) {
    const std::string path = (dir / files[face]).string();
    const std::string shown = EscapeForLog(path);
    // Declared before the face, which reads from it until it is done.
    std::vector<FT_Byte> bytes;
    const std::string unread = ReadFontFile(path, bytes);
    FaceHandle handle;
    if (!unread.empty() ||
        FT_New_Memory_Face(library.Get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           handle.Out()) != 0) {
      return fail("cannot read the font " + shown + (unread.empty() ? "" : ": " + unread) +
                  " (install fonts-dejavu-core or pass --font-dir with DejaVuSans.ttf and "
                  "DejaVuSans-Bold.ttf)");
    }
    FT_Face f = handle.Get();
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      return fail("the font " + shown + " cannot be drawn at " + std::to_string(pixelSize) +
                  " pixels");
    }
    atlas->_metrics[face] = {static_cast<float>(f->size->metrics.ascender) / 64.0f,
                             static_cast<float>(f->size->metrics.descender) / 64.0f,
                             static_cast<float>(f->size->metrics.height) / 64.0f};
    for (char32_t cp : CoveredCodePoints()) {
      if (FT_Get_Char_Index(f, cp) == 0) continue;
      if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot slot = f->glyph;
      Bitmap b{cp, face, {}, {}};
      b.glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
      b.glyph.width = static_cast<int>(slot->bitmap.width);
      b.glyph.height = static_cast<int>(slot->bitmap.rows);
      b.glyph.bearingX = slot->bitmap_left;
      b.glyph.bearingY = slot->bitmap_top;
      if (slot->bitmap.width > static_cast<unsigned>(kAtlasWidth - 2 * kPadding) ||
          slot->bitmap.rows > static_cast<unsigned>(kMaxAtlasHeight - 2 * kPadding)) {
        return fail("the font " + shown + " has a glyph (" + CodePointName(cp) + ") of " +
                    std::to_string(slot->bitmap.width) + "x" + std::to_string(slot->bitmap.rows) +
                    " pixels at size " + std::to_string(pixelSize) + ", larger than the " +
                    std::to_string(kAtlasWidth) + "x" + std::to_string(kMaxAtlasHeight) +
                    " glyph atlas");
      }
      if (!CoverageOf(library.Get(), slot->bitmap, b.pixels)) {
        return fail("the font " + shown + " has glyph bitmaps of a kind the atlas cannot hold (" +
                    CodePointName(cp) + ", FreeType pixel mode " +
                    std::to_string(slot->bitmap.pixel_mode) + ")");
      }
      bitmaps.push_back(std::move(b));
    }
  }

  // Shelf packing, tallest first, so rows waste little height.
  std::vector<Bitmap*> order;
  for (Bitmap& b : bitmaps) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(), [](const Bitmap* a, const Bitmap* b) {
    return a->glyph.height > b->glyph.height;
  });
  struct Place {
    int x, y;
  };
  std::vector<Place> places(order.size());
  int x = kPadding + kWhiteBlock + kPadding, y = kPadding, rowHeight = kWhiteBlock;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Glyph& g = order[i]->glyph;
    if (x + g.width + kPadding > kAtlasWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    places[i] = {x, y};
    x += g.width + kPadding;
    rowHeight = std::max(rowHeight, g.height);
  }
  if (y + rowHeight + kPadding > kMaxAtlasHeight) {
    return fail("the glyphs of the fonts in " + EscapeForLog(dir.string()) + " at size " +
                std::to_string(pixelSize) + " do not fit the " + std::to_string(kAtlasWidth) + "x" +
                std::to_string(kMaxAtlasHeight) + " glyph atlas");
  }
  int height = 1;
  while (height < y + rowHeight + kPadding) height *= 2;
  atlas->_width = kAtlasWidth;
  atlas->_height = height;
  atlas->_pixels.assign(static_cast<std::size_t>(kAtlasWidth) * height, 0);
  for (int wy = 0; wy < kWhiteBlock; ++wy) {
    std::memset(
        atlas->_pixels.data() + static_cast<std::size_t>(kPadding + wy) * kAtlasWidth + kPadding,
        255, kWhiteBlock);
  }
  atlas->_whiteU = (kPadding + kWhiteBlock * 0.5f) / kAtlasWidth;
  atlas->_whiteV = (kPadding + kWhiteBlock * 0.5f) / static_cast<float>(height);
  for (std::size_t i = 0; i < order.size(); ++i) {
    Bitmap& b = *order[i];
    const Place p = places[i];
    // Clipped to the atlas all the same: no glyph is ever written outside it. A glyph with no
    // columns (a bitmap font may give rows of width 0) has no pixels to copy at all.
    const int columns = std::clamp(b.glyph.width, 0, kAtlasWidth - p.x);
    const int rows = columns > 0 ? std::clamp(b.glyph.height, 0, height - p.y) : 0;
    for (int row = 0; row < rows; ++row) {
      std::memcpy(atlas->_pixels.data() + static_cast<std::size_t>(p.y + row) * kAtlasWidth + p.x,
                  b.pixels.data() + static_cast<std::size_t>(row) * b.glyph.width,
                  static_cast<std::size_t>(columns));
    }
    b.glyph.u0 = static_cast<float>(p.x) / kAtlasWidth;
    b.glyph.v0 = static_cast<float>(p.y) / height;
    b.glyph.u1 = static_cast<float>(p.x + b.glyph.width) / kAtlasWidth;
    b.glyph.v1 = static_cast<float>(p.y + b.glyph.height) / height;
    atlas->_glyphs[b.face].emplace(b.codePoint, b.glyph);
  }
  if (!atlas->Find(FontFace::kRegular, U'?') || !atlas->Find(FontFace::kBold, U'?')) {
    return fail("the fonts in " + EscapeForLog(dir.string()) + " have no '?' glyph");
  }
  return atlas;
}

const Glyph* FontAtlas::Find(FontFace face, char32_t codePoint) const {
  const auto& glyphs = _glyphs[Index(face)];
  const auto it = glyphs.find(codePoint);
  return it == glyphs.end() ? nullptr : &it->second;
}

const Glyph& FontAtlas::Fallback(FontFace face) const {
  if (const Glyph* g = Find(face, 0xFFFD)) return *g;
  return *Find(face, U'?');
}

}  // namespace engine::desktop
