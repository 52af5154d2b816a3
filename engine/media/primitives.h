#pragma once

#include "engine/geometry/mesh.h"

namespace engine {

// Meshes of the basic shapes, centred on the origin, with unit normals and UVs in [0, 1].
// Sizes follow mainstream engines' defaults.
class Primitives {
 public:
  static Mesh Cube(Vector3 size = Vector3::One());
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along Y; `height` is the full height.
  static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Along Y; `height` includes both caps (at least twice the radius).
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                      int ringsPerCap = 8);
  // In the XZ plane facing +Y, `subdivisions` quads along each side.
  static Mesh Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
  // In the XY plane facing -Z (towards a camera that looks along +Z).
  static Mesh Quad(float width = 1.0f, float height = 1.0f);
};

}  // namespace engine
