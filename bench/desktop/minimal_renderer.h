#pragma once

#include <memory>
#include <string>

#include "engine/desktop/render_frame.h"

namespace bench_desktop {

// The other yardstick: how cheaply the restroom's frame could be drawn at all. A plain OpenGL
// program written for the load, sharing nothing with the renderer's shaders or passes: one lit
// shader (diffuse, a Blinn highlight, one texture fetch, a fixed number of point lights per
// draw, the draw's own), no depth pre-pass, the draws, triangles and lights the renderer draws
// at that level, its half-size 3D view scaled up to the window with a bilinear filter. No UI, no
// shadows, no post-processing, no reflections. Everything is uploaded once; a frame is only the
// draw calls.
class MinimalRenderer {
 public:
  // Null (and why) when the shader does not build. Needs the window's context current.
  // `maxLights`: the most lights on one draw (the level's limit).
  static std::unique_ptr<MinimalRenderer> Create(const engine::desktop::RenderFrame& frame,
                                                 int maxLights, std::string* error);
  ~MinimalRenderer();
  MinimalRenderer(const MinimalRenderer&) = delete;
  MinimalRenderer& operator=(const MinimalRenderer&) = delete;

  // Into the back buffer of width x height pixels.
  void Draw(int width, int height);
  // Lit meshes a frame draws.
  std::size_t Draws() const;

  struct Impl;
  explicit MinimalRenderer(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace bench_desktop
