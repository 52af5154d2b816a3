/*
 * Builds the basic shapes from functions that map (u, v) in the unit square to a point and its
 * normal. Grid samples such a function and joins the samples into triangles, Disc adds flat caps,
 * and Triangle fixes the winding from the normals, so a shape need not care about the order of its
 * axes. Several grids and discs can share one builder, since indices are offset by the vertices
 * already there. Build comes last and moves the arrays out.
 */
#include "engine/media/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {
namespace {

struct Vertex {
  Vector3 position;
  Vector3 normal;
};

// Positions, normals and UVs grow together through Add, so one index is valid in all three.
class MeshBuilder {
 public:
  std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv) {
    _positions.push_back(position);
    _normals.push_back(normal.Normalized());
    _uvs.push_back(uv);
    return static_cast<std::uint32_t>(_positions.size() - 1);
  }

  // Wound so that the triangle faces the way its normals do; slivers of no area (at the poles
  // of a sphere) are left out.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face =
        Vector3::Cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
    // The cross product's length is twice the triangle's area, and this compares its square.
    // Slivers must go before the winding test, as their face direction is meaningless.
    if (face.SqrMagnitude() < 1e-14f) return;
    // Only the sign against the summed normals matters. Swapping two corners reverses the face and
    // leaves the shape unchanged.
    const Vector3 normal = _normals[a] + _normals[b] + _normals[c];
    if (Vector3::Dot(face, normal) < 0.0f) std::swap(b, c);
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
  }

  // A (columns x rows) grid over a surface given at (u, v) in [0, 1]^2.
  template <class F>
  void Grid(int columns, int rows, F&& at) {
    const auto first = static_cast<std::uint32_t>(_positions.size());
    // One more vertex than cells each way, since both edges are sampled: 24 by 16 cells take 25 *
    // 17 = 425 vertices. On closed shapes the first and last columns coincide but differ in u,
    // which lets a texture run to 1 at the seam. The index count is an upper bound, as slivers are
    // skipped.
    Reserve(static_cast<std::size_t>(columns + 1) * static_cast<std::size_t>(rows + 1),
            6 * static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row <= rows; ++row) {
      for (int column = 0; column <= columns; ++column) {
        const Vector2 uv{static_cast<float>(column) / static_cast<float>(columns),
                         static_cast<float>(row) / static_cast<float>(rows)};
        const Vertex v = at(uv.x, uv.y);
        Add(v.position, v.normal, uv);
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        // The cell's first corner; adding stride moves one row on. With 2 columns the stride is 3,
        // so row 1, column 0 gives a = 3 and the triangles 3, 6, 7 and 3, 7, 4.
        const std::uint32_t a =
            first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
        Triangle(a, a + stride, a + stride + 1);
        Triangle(a, a + stride + 1, a + 1);
      }
    }
  }

  // A flat disc of `segments` slices facing `normal`, at height y.
  void Disc(float radius, float y, Vector3 normal, int segments) {
    const std::uint32_t centre = Add({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const std::uint32_t first = centre + 1;
    // Runs one past the last slice to repeat the first rim point, so the slices below need no
    // wrap-around. Sine for x and cosine for z match OnSphere, which lines the rim up with a
    // cylinder's wall.
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      const float x = std::sin(angle);
      const float z = std::cos(angle);
      Add({x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int i = 0; i < segments; ++i) {
      Triangle(centre, first + static_cast<std::uint32_t>(i),
               first + static_cast<std::uint32_t>(i) + 1);
    }
  }

  // Room for this many more vertices and indices, so a grid is written, not grown.
  void Reserve(std::size_t vertices, std::size_t indices) {
    Room(_positions, vertices);
    Room(_normals, vertices);
    Room(_uvs, vertices);
    Room(_indices, indices);
  }

  Mesh Build(std::string name) {
    Mesh mesh(std::move(name));
    mesh.SetPositions(std::move(_positions));
    mesh.SetNormals(std::move(_normals));
    mesh.SetUVs(std::move(_uvs));
    mesh.SetIndices(std::move(_indices));
    return mesh;
  }

 private:
  template <class T>
  static void Room(std::vector<T>& v, std::size_t more) {
    // At least doubling the capacity keeps many small grids from reallocating each time. The
    // cube's six grids of 4 vertices ask for capacities of 4, 8, 16 and 32 rather than six
    // separate sizes.
    if (v.capacity() - v.size() < more) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
  }

  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uvs;
  std::vector<std::uint32_t> _indices;
};

// A point of the unit sphere at longitude u and latitude v, both in [0, 1].
Vector3 OnSphere(float u, float v) {
  // u = 0 points along +Z and u = 0.25 along +X; v runs from the bottom pole at 0 through the
  // equator at 0.5 to the top pole at 1.
  const float longitude = 2.0f * Mathf::PI * u;
  const float latitude = Mathf::PI * (v - 0.5f);
  return {std::cos(latitude) * std::sin(longitude), std::sin(latitude),
          std::cos(latitude) * std::cos(longitude)};
}

}  // namespace

Mesh Primitives::Cube(Vector3 size) {
  MeshBuilder builder;
  const Vector3 half = size * 0.5f;
  // Each face: its normal and two axes across it.
  const Vector3 faces[6][3] = {
      {Vector3::Right(), Vector3::Forward(), Vector3::Up()},
      {Vector3::Left(), Vector3::Back(), Vector3::Up()},
      {Vector3::Up(), Vector3::Right(), Vector3::Forward()},
      {Vector3::Down(), Vector3::Right(), Vector3::Back()},
      {Vector3::Forward(), Vector3::Left(), Vector3::Up()},
      {Vector3::Back(), Vector3::Right(), Vector3::Up()},
  };
  // Faces share no vertices, so the cube has 24 instead of 8 and its edges stay sharp.
  for (const auto& face : faces) {
    const Vector3 normal = face[0];
    builder.Grid(1, 1, [&](float u, float v) {
      // A point on the cube from -1 to 1, scaled to size afterwards. On the right face, u = 1 and
      // v = 0 give (1, -1, 1), which a size of (2, 4, 6) turns into (1, -2, 3).
      const Vector3 p = normal + face[1] * (2.0f * u - 1.0f) + face[2] * (2.0f * v - 1.0f);
      return Vertex{Vector3::Scale(p, half), normal};
    });
  }
  return builder.Build("Cube");
}

Mesh Primitives::Sphere(float radius, int segments, int rings) {
  MeshBuilder builder;
  // Three segments and two rings are the fewest that still enclose a volume.
  builder.Grid(std::max(segments, 3), std::max(rings, 2), [&](float u, float v) {
    const Vector3 n = OnSphere(u, v);
    return Vertex{n * radius, n};
  });
  return builder.Build("Sphere");
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
  MeshBuilder builder;
  // Clamped before use because the wall and both caps must have the same number of segments to
  // meet.
  segments = std::max(segments, 3);
  const float half = height * 0.5f;
  builder.Grid(segments, 1, [&](float u, float v) {
    // Latitude 0.5 is the equator, so the wall's normals are horizontal; the caps add their own
    // rim vertices with vertical normals.
    const Vector3 n = OnSphere(u, 0.5f);
    return Vertex{Vector3{n.x * radius, (2.0f * v - 1.0f) * half, n.z * radius}, n};
  });
  builder.Disc(radius, half, Vector3::Up(), segments);
  builder.Disc(radius, -half, Vector3::Down(), segments);
  return builder.Build("Cylinder");
}

Mesh Primitives::Capsule(float radius, float height, int segments, int ringsPerCap) {
  MeshBuilder builder;
  segments = std::max(segments, 3);
  ringsPerCap = std::max(ringsPerCap, 1);
  // Half the length of the straight part: a height of 2 and a radius of 0.5 give 0.5. A height
  // below twice the radius gives 0, and the shape becomes a sphere.
  const float reach = std::max(height * 0.5f - radius, 0.0f);
  // Rows from the bottom pole to the top one; the equator row appears twice, once on each cap,
  // and the band between the two copies is the straight part.
  const int rows = 2 * ringsPerCap + 1;
  builder.Grid(segments, rows, [&](float u, float v) {
    // Recovers the row number from v; rounding is needed because the division may land just under
    // the whole number. With 8 rings per cap there are 17 rows, and rows 8 and 9 both map to
    // latitude 0.5, the first shifted down and the second up.
    const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
    const bool top = row > ringsPerCap;
    const int capRow = top ? row - 1 : row;
    const float latitude = static_cast<float>(capRow) / static_cast<float>(2 * ringsPerCap);
    const Vector3 n = OnSphere(u, latitude);
    return Vertex{n * radius + Vector3::Up() * (top ? reach : -reach), n};
  });
  return builder.Build("Capsule");
}

Mesh Primitives::Plane(float width, float depth, int subdivisions) {
  MeshBuilder builder;
  subdivisions = std::max(subdivisions, 1);
  builder.Grid(subdivisions, subdivisions, [&](float u, float v) {
    return Vertex{{(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::Up()};
  });
  return builder.Build("Plane");
}

Mesh Primitives::Quad(float width, float height) {
  MeshBuilder builder;
  builder.Grid(1, 1, [&](float u, float v) {
    return Vertex{{(u - 0.5f) * width, (v - 0.5f) * height, 0.0f}, Vector3::Back()};
  });
  return builder.Build("Quad");
}

}  // namespace engine
