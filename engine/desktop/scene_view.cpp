#include "engine/desktop/scene_view.h"

#include "engine/core/scene.h"

namespace engine::desktop {

void SceneView::Gather(Scene& /*scene*/, const FontAtlas& /*atlas*/, int /*width*/, int /*height*/,
                       RenderFrame& frame) {
  frame.Clear();
  frame.camera = CameraItem{};
}

}  // namespace engine::desktop
