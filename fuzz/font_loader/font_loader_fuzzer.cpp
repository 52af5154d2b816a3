// Any bytes as the game's two font files (the first byte picks the pixel size): the atlas is
// built or refused with a reason, and a built atlas holds every glyph inside its texture.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/desktop/font_atlas.h"

namespace {

using engine::desktop::FontAtlas;
using engine::desktop::FontFace;
using engine::desktop::Glyph;

void RemoveFolder();

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-fonts-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  // libFuzzer ends a timed run with exit(), so the folder goes with it instead of piling up in
  // the temporary directory at every ./run-tests (a crash keeps it). Registered once `folder` is
  // made, so it runs before `folder` is destroyed.
  static const bool removedAtExit = std::atexit(RemoveFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
}

bool Inside(const Glyph& g, const FontAtlas& atlas) {
  const auto within = [](float a, float b) { return a >= 0.0f && a <= b && b <= 1.0f; };
  return within(g.u0, g.u1) && within(g.v0, g.v1) && g.width >= 0 && g.height >= 0 &&
         g.width <= atlas.Width() && g.height <= atlas.Height();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int pixelSize = 4 + data[0] % 61;
  for (const char* name : {FontAtlas::kRegularFile, FontAtlas::kBoldFile}) {
    std::ofstream(Folder() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  std::string error;
  const auto atlas = FontAtlas::Build(Folder().string(), pixelSize, &error);
  if (!atlas) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (atlas->Pixels().size() !=
      static_cast<std::size_t>(atlas->Width()) * static_cast<std::size_t>(atlas->Height())) {
    std::abort();
  }
  for (const FontFace face : {FontFace::kRegular, FontFace::kBold}) {
    if (!Inside(atlas->Fallback(face), *atlas)) std::abort();
    for (const char32_t cp : FontAtlas::CoveredCodePoints()) {
      const Glyph* g = atlas->Find(face, cp);
      if (g && !Inside(*g, *atlas)) std::abort();
    }
  }
  return 0;
}
