#pragma once

#include <cstdint>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/media/material.h"

namespace engine::desktop {

// Paints a material's procedural texture (tiles, checker, stripes, noise, a printed poster with
// its shapes and text) into an image, bottom row first.
TextureImage GenerateTexture(const ProceduralTexture& texture, const FontAtlas& atlas);

// Equal for descriptions that paint the same image, so identical textures are made once; never
// 0 (which means "no texture").
std::uint64_t TextureKey(const ProceduralTexture& texture);

}  // namespace engine::desktop
