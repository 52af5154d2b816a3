#pragma once

#include <cstdint>
#include <vector>

// A texture's smaller levels, made on the CPU (internal to engine/desktop and its benchmarks).
// A software rasteriser makes them with a blit whose shaders it compiles on first use for each
// texture format: about 100 ms each, which were more than half of the time to the first frame.
namespace engine::desktop {

// The next level of a width x height image of `channels` bytes a pixel, rows packed: half the
// size each way, rounded down and at least 1, as OpenGL sizes its levels. Each pixel is the mean
// of the 2 x 2 it covers (one row or column where the image is 1 pixel high or wide; an odd last
// row or column is left out, as the level's size leaves it out). With `srgb` the first three
// channels are sRGB-encoded and averaged as linear light; the rest are averaged as they are.
std::vector<std::uint8_t> HalfSize(const std::uint8_t* pixels, int width, int height, int channels,
                                   bool srgb);

}  // namespace engine::desktop
