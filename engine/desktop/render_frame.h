#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Mesh;
}

namespace engine::desktop {

// What the renderer draws in one frame, gathered from the scene beforehand. Keeping it plain data
// lets the scene side be tested without a GPU and the GPU side be fed without a scene.

// RGBA bytes, bottom row first (as texture coordinates run).
struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct SurfaceMaterial {
  Color color = Color::White();
  Color emission = Color::Black();
  float emissionIntensity = 0.0f;  // 0: no glow; above 1 the glow feeds the bloom
  // Identifies the texture across frames so it is uploaded once; 0: none.
  std::uint64_t textureId = 0;
  std::shared_ptr<const TextureImage> texture;
  Vector2 tiling{1.0f, 1.0f};
  bool transparent = false;
  float smoothness = 0.5f;
  bool mirror = false;  // reflects the scene where the quality level draws reflections
};

struct DrawItem {
  // Identifies the mesh across frames so its buffers are uploaded once, again when `revision`
  // changes. The mesh must outlive the frame's drawing.
  std::uint64_t meshId = 0;
  std::uint64_t revision = 0;
  const Mesh* mesh = nullptr;
  std::size_t indexStart = 0;
  std::size_t indexCount = 0;
  Matrix4x4 model;
  SurfaceMaterial material;
  // Baked again every frame (a skinned mesh): it throws no shadow-map shadow, which would
  // have its light's map drawn again every frame; its contact shadow stands in.
  bool animated = false;
  // Set by the renderer on a batch whose texture coordinates carry its members' tiling: the
  // texture repeats across it (tiling stays 1).
  bool tiled = false;
};

enum class LightKind : int { kDirectional = 0, kPoint = 1, kSpot = 2 };

struct LightItem {
  LightKind kind = LightKind::kPoint;
  Vector3 position;
  Vector3 direction = Vector3::Forward();  // where it shines (directional and spot)
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot: no light past this distance
  float spotAngle = 30.0f;  // full cone angle in degrees
  // Point and spot lights that ask for it cast shadow maps at the levels that draw them.
  enum class Shadows : int { kNone, kHard, kSoft };
  Shadows shadows = Shadows::kNone;
};

// A soft dark ellipse lying on the floor under a prop or a character.
struct ContactShadowItem {
  Vector3 centre;  // on the ground
  Vector2 size;    // width (x) and depth (z)
  float strength = 0.6f;
};

struct ParticleItem {
  Vector3 position;
  float size = 0.1f;
  Color color = Color::White();
};

// A quad with its corners given (top left, top right, bottom right, bottom left): solid, a
// glyph from the atlas, or a picture tinted by the colour.
struct ScreenQuad {
  std::array<Vector2, 4> corners;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color color = Color::White();
  bool text = false;  // sample the glyph atlas' coverage; otherwise solid
  // A picture (when textureId is not 0): uploaded once per id. The image is owned by the
  // frame's gatherer and outlives the frame's drawing.
  std::uint64_t textureId = 0;
  const TextureImage* texture = nullptr;
};

// Quads of a world-space canvas or a 3D text, in their own units, and where they stand.
struct WorldQuadBatch {
  Matrix4x4 model;
  std::vector<ScreenQuad> quads;
};

struct CameraItem {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.05f;
  float farPlane = 200.0f;
  Color background = Color::Black();
  bool postProcess = false;
  float bloomIntensity = 0.5f;
  float vignetteIntensity = 0.3f;
  float exposure = 0.0f;  // stops
};

struct RenderFrame {
  CameraItem camera;
  // The hemisphere ambient: what a surface facing up receives, and one facing down; between,
  // a blend by the normal. Display colours, times the intensity in linear light.
  Color ambientSky{0.42f, 0.43f, 0.45f, 1.0f};  // RenderSettings' defaults
  Color ambientGround{0.27f, 0.26f, 0.25f, 1.0f};
  float ambientIntensity = 1.0f;
  std::vector<DrawItem> draws;
  std::vector<LightItem> lights;
  std::vector<ParticleItem> particles;
  std::vector<ContactShadowItem> contactShadows;
  std::vector<WorldQuadBatch> worldUi;  // world-space canvases and 3D text, depth tested
  std::vector<ScreenQuad> screenUi;     // screen pixels, top left origin, in paint order

  // Empties the lists but keeps their storage, so a steady scene gathers without allocating.
  void Clear();
};

}  // namespace engine::desktop
