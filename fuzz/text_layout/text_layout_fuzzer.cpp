// Any bytes as a label's text (the first four bytes pick the size, the wrapping width, the
// alignment, rich text or not and the line spacing), laid out in the shipped fonts: nothing
// crashes, and every quad samples the atlas inside its texture.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/text_layout.h"

namespace {

using namespace engine::desktop;

const FontAtlas& Atlas() {
  static const std::unique_ptr<FontAtlas> atlas = [] {
    std::string error;
    // A small size, so that building the atlas takes a moment only.
    auto built = FontAtlas::Build("", 12, &error);
    if (!built) {
      std::fprintf(stderr, "fuzz_text_layout needs the DejaVu fonts: %s\n", error.c_str());
      std::abort();
    }
    return built;
  }();
  return *atlas;
}

bool InTexture(float a, float b) {
  return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  TextLayoutSettings settings;
  settings.fontSize = 1.0f + data[0];
  settings.maxWidth = 4.0f * data[1];
  settings.alignment = static_cast<HorizontalAlignment>(data[2] % 3);
  settings.richText = (data[3] & 1) != 0;
  settings.lineSpacing = 0.25f + static_cast<float>(data[3] >> 1) / 32.0f;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  const TextLayout layout = LayoutText(Atlas(), text, settings);
  if (layout.lines < 1) std::abort();
  for (const TextQuad& q : layout.quads) {
    if (!InTexture(q.u0, q.v0) || !InTexture(q.u1, q.v1)) std::abort();
  }
  return 0;
}
