#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Scene;
}

namespace engine::desktop {

// A small room that exercises the whole backend: tiled walls and floor, a lamp, a rich-text
// label, a few primitives, a particle emitter, and a post-processing layer on the camera that is
// on only at the highest quality level. Its layout is public so tests can find things on screen.
struct SampleSceneLayout {
  static constexpr const char* kName = "Sample";
  static constexpr Vector3 kCameraPosition{0.0f, 1.6f, -3.2f};
  static constexpr float kCameraPitch = 8.0f;  // degrees, looking down a little
  static constexpr float kFieldOfView = 60.0f;
  static constexpr Vector3 kLampPosition{-1.6f, 2.2f, 1.4f};
  // The label, in pixels of a 1280 x 720 screen (top left origin).
  static constexpr float kLabelLeft = 40.0f;
  static constexpr float kLabelTop = 32.0f;
  static constexpr float kLabelWidth = 720.0f;
  static constexpr float kLabelHeight = 84.0f;
  // The label's text is white on this panel.
  static constexpr Color kPanelColor{0.05f, 0.07f, 0.16f, 0.9f};
};

void BuildSampleScene(Scene& scene);
// Adds the sample scene to the build list under SampleSceneLayout::kName.
void RegisterSampleScene();

}  // namespace engine::desktop
