#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/desktop/matrix4.h"
#include "engine/desktop/text_layout.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine::desktop {

// What the renderer draws in one frame, gathered from the scene beforehand. Keeping it plain data
// lets the scene side be tested without a GPU and the GPU side be fed without a scene.

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // one per position; empty: flat normals are computed
  std::vector<Vector2> uvs;      // one per position, or empty
  std::vector<std::uint32_t> indices;
};

// Patterns the fragment shader paints from the texture coordinates, so that tiles and prints
// need no image files.
enum class SurfacePattern : int {
  kPlain = 0,
  kTiles = 1,    // square tiles with grout lines; patternScale tiles per UV unit
  kChecker = 2,  // alternating squares of colour and secondColor
  kPoster = 3,   // a printed poster: a border, a band of secondColor and a disc
  kStripes = 4,  // horizontal stripes of colour and secondColor
};

struct SurfaceMaterial {
  Color color = Color::White();
  Color emission = Color::Black();  // added after lighting; may exceed 1 (HDR)
  SurfacePattern pattern = SurfacePattern::kPlain;
  Color secondColor = Color::Gray();
  float patternScale = 1.0f;
  float smoothness = 0.3f;  // 0: matte, 1: sharp highlights
  bool unlit = false;
};

struct DrawItem {
  // Identifies the mesh across frames so its GPU buffers are uploaded once; bump `revision`
  // when the vertices change.
  std::uint64_t meshId = 0;
  std::uint64_t revision = 0;
  std::shared_ptr<const MeshData> mesh;
  Matrix4 model;
  SurfaceMaterial material;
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
};

struct ParticleItem {
  Vector3 position;
  float size = 0.1f;
  Color color = Color::White();
};

struct ParticleBatch {
  bool additive = true;
  std::vector<ParticleItem> particles;
};

// A quad on screen in pixels (origin top left, y down) or in the world (corners given), either
// solid or textured from the font atlas.
struct ScreenQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float skew = 0;
  Color color = Color::White();
  bool text = false;  // sample the glyph atlas' coverage; otherwise solid
};

struct WorldQuadBatch {
  Matrix4 model;  // from the quads' layout units (y down) to the world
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
};

struct RenderFrame {
  CameraItem camera;
  Color ambient{0.08f, 0.08f, 0.09f, 1.0f};
  std::vector<DrawItem> draws;
  std::vector<LightItem> lights;
  std::vector<ParticleBatch> particles;
  std::vector<WorldQuadBatch> worldUi;  // world-space canvases and 3D text, depth tested
  std::vector<ScreenQuad> screenUi;     // screen-space canvases, drawn last in paint order

  void Clear();
};

// Appends a laid-out text as quads, offset by (x, y).
void AppendText(std::vector<ScreenQuad>& out, const TextLayout& layout, float x, float y);

}  // namespace engine::desktop
