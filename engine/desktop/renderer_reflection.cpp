#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/debug.h"
#include "engine/desktop/gl_shaders.h"
#include "engine/desktop/renderer_impl.h"
#include "engine/desktop/shading_math.h"
#include "engine/desktop/view_culling.h"
#include "engine/geometry/mesh.h"

namespace engine::desktop {

namespace {

// Metres from the camera beyond which a mirror shows its stand-in (see RenderReflection).
constexpr float kFarthestReflection = 7.0f;

}  // namespace

// The glass of a mirror: the reflection drawn this frame, where the glass lies on screen.
void Renderer::Impl::DrawMirror(const DrawItem& item, GpuMesh& gpu,
                                const Matrix4x4& viewProjection) {
  mirror.Use();
  glUniformMatrix4fv(mirror["uModel"], 1, GL_FALSE, item.model.Data());
  glUniformMatrix4fv(mirror["uViewProjection"], 1, GL_FALSE, viewProjection.Data());
  float normal[9];
  NormalMatrix(item.model, normal);
  glUniformMatrix3fv(mirror["uNormalMatrix"], 1, GL_FALSE, normal);
  const Vector3 tint = ToLinear(item.material.color);
  glUniform4f(mirror["uColor"], tint.x, tint.y, tint.z, 1.0f);
  // A little of the glass' own glow: a mirror is never quite as dark as what it shows.
  const Vector3 glow = ToLinear(item.material.emission) * (item.material.emissionIntensity * 0.1f);
  glUniform3f(mirror["uEmission"], glow.x, glow.y, glow.z);
  glUniform2f(mirror["uViewportSize"], static_cast<float>(hdr.width),
              static_cast<float>(hdr.height));
  glUniform1i(mirror["uReflection"], 2);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, reflection.texture);
  glActiveTexture(GL_TEXTURE0);
  DrawRange(item, gpu);
}

// The nearest mirror in view, drawn from the camera mirrored in its glass' front face into
// `reflection`: the opaque draws only, without their contact shadows. What lies behind the
// glass is cut off by the projection's near plane, tilted onto the glass. False when no
// mirror is in view or the level draws none.
bool Renderer::Impl::RenderReflection(const RenderFrame& frame, const Matrix4x4& view,
                                      const Matrix4x4& projection, int sw, int sh, GLenum format,
                                      const QualityProfile& quality) {
  if (quality.reflectionScale <= 0.0f) return false;
  const Matrix4x4 viewProjection = projection * view;
  const Vector3 eye = frame.camera.position;
  const DrawItem* glass = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (const DrawItem& item : frame.draws) {
    if (!item.material.mirror || !item.mesh) continue;
    const Bounds bounds = WorldBounds(item);
    const float distance = SortKey(DistanceToBounds(eye, bounds));
    // Farther off a mirror covers a few pixels, and is most often behind a wall (the view's
    // bounds test cannot tell): its stand-in serves, and the frame does not draw the room twice.
    if (distance > kFarthestReflection) continue;
    if (distance < nearest && InView(viewProjection, bounds)) {
      nearest = distance;
      glass = &item;
    }
  }
  if (!glass || !mirror.Ready()) return false;
  // The glass faces its local -z; its front face is where its bounds end on that side.
  const Matrix4x4& m = glass->model;
  const Vector3 n = Vector3{-m(0, 2), -m(1, 2), -m(2, 2)}.Normalized();
  const Bounds bounds = WorldBounds(*glass);
  const Vector3 e = bounds.extents;
  const float d = Vector3::Dot(n, bounds.center) + std::fabs(n.x) * e.x + std::fabs(n.y) * e.y +
                  std::fabs(n.z) * e.z;
  // Seen from behind, a mirror shows nothing of the room.
  if (n.SqrMagnitude() < 0.5f || Vector3::Dot(n, eye) - d <= 0.0f) return false;
  // The reflection in the plane n.x = d (its own inverse).
  Matrix4x4 reflect;
  const float nv[3] = {n.x, n.y, n.z};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) reflect(r, c) = (r == c ? 1.0f : 0.0f) - 2.0f * nv[r] * nv[c];
    reflect(r, 3) = 2.0f * d * nv[r];
  }
  const Matrix4x4 mirroredView = view * reflect;
  const Vector3 mirroredEye = reflect.MultiplyPoint(eye);
  // The glass' plane in the mirrored view's space (the room's side positive): a plane goes
  // from world to view space by the inverse view, transposed.
  const Matrix4x4 inverse = reflect * view.InverseAffine();
  const float world[4] = {n.x, n.y, n.z, -d};
  float plane[4];
  for (int j = 0; j < 4; ++j) {
    plane[j] = 0.0f;
    for (int i = 0; i < 4; ++i) plane[j] += world[i] * inverse(i, j);
  }
  // That plane made the near plane. The far plane then passes through the view's far corner
  // on the plane's far side, so nothing the view showed before is lost.
  const float qx = (plane[0] > 0.0f ? 1.0f : -1.0f) / projection(0, 0);
  const float qy = (plane[1] > 0.0f ? 1.0f : -1.0f) / projection(1, 1);
  const float qw = (1.0f - projection(2, 2)) / projection(2, 3);
  const float dot = plane[0] * qx + plane[1] * qy + plane[2] + plane[3] * qw;
  if (std::fabs(dot) < 1e-6f) return false;
  Matrix4x4 oblique = projection;
  for (int c = 0; c < 4; ++c) oblique(2, c) = plane[c] * (2.0f / dot) - projection(3, c);
  const Matrix4x4 mirroredViewProjection = oblique * mirroredView;
  const Matrix4x4 cullViewProjection = projection * mirroredView;

  const int rw = std::max(1, static_cast<int>(std::lround(sw * quality.reflectionScale)));
  const int rh = std::max(1, static_cast<int>(std::lround(sh * quality.reflectionScale)));
  if (!reflection.Ensure(rw, rh, 0, true, format)) return false;
  reflectedOrder.clear();
  for (std::size_t i = 0; i < frame.draws.size(); ++i) {
    const DrawItem& item = frame.draws[i];
    if (item.material.mirror || item.material.transparent || !item.mesh) continue;
    const Bounds b = WorldBounds(item);
    if (!InView(cullViewProjection, b)) continue;
    reflectedOrder.push_back(i);
    drawDistance[i] = SortKey(DistanceToBounds(mirroredEye, b));
  }
  std::sort(reflectedOrder.begin(), reflectedOrder.end(), [&](std::size_t a, std::size_t b) {
    return drawDistance[a] < drawDistance[b] || (drawDistance[a] == drawDistance[b] && a < b);
  });
  BeginView(reflection, frame.camera.background);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Counted apart: the frame's own draws are what RenderStats.draws and drawCalls tell.
  const RenderStats before = stats;
  DrawLit(frame, frame.draws, lightLists, nullptr, reflectedOrder, mirroredViewProjection,
          mirroredEye, quality.specular, quality.softShadows);
  const std::size_t reflected = stats.draws - before.draws;
  stats = before;
  stats.reflectedDraws = reflected;
  return true;
}

}  // namespace engine::desktop
