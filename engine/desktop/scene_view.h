#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"

namespace engine {
class Scene;
}

namespace engine::desktop {

// Reads what a scene shows into a RenderFrame: the main camera, lit meshes with their
// materials, lights, particles, canvases with their images and labels, and 3D text.
class SceneView {
 public:
  void Gather(Scene& scene, const FontAtlas& atlas, int width, int height, RenderFrame& frame);
};

}  // namespace engine::desktop
