#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Scene;
}

namespace engine::desktop {

// A small room that exercises the whole backend: tiled walls and floor, a lamp, a hemisphere
// ambient, a poster and a code from the texture library (the code also as a UI image), a
// rich-text label, a few primitives, a particle emitter, and a post-processing layer on the
// camera that is on only at the highest quality level. Its layout is public so tests can find
// things on screen.
struct SampleSceneLayout {
  static constexpr const char* kName = "Sample";
  static constexpr Vector3 kCameraPosition{0.0f, 1.6f, -3.2f};
  static constexpr float kCameraPitch = 8.0f;  // degrees, looking down a little
  static constexpr float kFieldOfView = 60.0f;
  static constexpr Vector3 kLampPosition{-1.6f, 2.2f, 1.4f};
  // The ball resting on the floor, with its contact shadow.
  static constexpr Vector3 kBallPosition{-0.5f, 0.35f, 0.9f};
  static constexpr float kBallRadius = 0.35f;
  // The label, in pixels of a 1280 x 720 screen (top left origin).
  static constexpr float kLabelLeft = 40.0f;
  static constexpr float kLabelTop = 32.0f;
  static constexpr float kLabelWidth = 720.0f;
  static constexpr float kLabelHeight = 84.0f;
  // The label's text is white on this panel.
  static constexpr Color kPanelColor{0.05f, 0.07f, 0.16f, 0.9f};
  // A UI image of the code picture, in pixels of a 1280 x 720 screen (top left origin).
  static constexpr float kIconLeft = 1096.0f;
  static constexpr float kIconTop = 32.0f;
  static constexpr float kIconSize = 150.0f;
  // The pictures' names in the texture library.
  static constexpr const char* kPosterTexture = "Sample Poster";
  static constexpr const char* kCodeTexture = "Sample Code";
  static constexpr const char* kCodeText = "restroom-loop://sample";
  // The code's modules a side; with its quiet border of two each side it spans 4 more.
  static constexpr int kCodeModules = 21;
  // The poster on the back wall: its centre and size (it faces the camera, texture v up).
  static constexpr Vector3 kPosterCentre{0.9f, 1.7f, 3.98f};
  static constexpr float kPosterWidth = 1.0f;
  static constexpr float kPosterHeight = 1.25f;
  // Its paper and the red band across its top.
  static constexpr Color kPaperColor{0.95f, 0.92f, 0.8f, 1.0f};
  static constexpr Color kBandColor{0.8f, 0.15f, 0.1f, 1.0f};
};

void BuildSampleScene(Scene& scene);
// Adds the sample scene to the build list under SampleSceneLayout::kName.
void RegisterSampleScene();

}  // namespace engine::desktop
