#pragma once

#include <memory>
#include <string>

#include "engine/desktop/render_frame.h"

namespace bench_desktop {

// The yardstick for the renderer: plain OpenGL drawing one captured frame again and again.
// Everything is uploaded once (meshes, textures, the light lists, the UI's quads); a frame is
// only the GL calls the picture needs. It draws the same triangles with the same lit shader
// variants, the same lights per draw, the same targets and the same passes as the renderer at
// that quality level on a software driver (shadow cube maps bound and sampled, not redrawn, as
// in a still room), so what the renderer costs above it is the engine's own overhead.
class ReferenceRenderer {
 public:
  // Null (and why) when a shader does not build. Needs the window's context current.
  static std::unique_ptr<ReferenceRenderer> Create(const engine::desktop::RenderFrame& frame,
                                                   int level, std::string* error);
  ~ReferenceRenderer();
  ReferenceRenderer(const ReferenceRenderer&) = delete;
  ReferenceRenderer& operator=(const ReferenceRenderer&) = delete;

  // Into the back buffer of width x height pixels.
  void Draw(int width, int height);

  struct Impl;
  explicit ReferenceRenderer(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace bench_desktop
