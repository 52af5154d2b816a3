#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/debug.h"
#include "engine/desktop/fingerprint.h"
#include "engine/desktop/gl_shaders.h"
#include "engine/desktop/renderer_impl.h"
#include "engine/desktop/shading_math.h"
#include "engine/desktop/view_culling.h"
#include "engine/geometry/mesh.h"

namespace engine::desktop {

namespace {

// A cube map face's view and projection in OpenGL's own convention, which the cube map lookup
// follows: raw world coordinates, whatever the scene's handedness. Face order +X, -X, +Y, -Y,
// +Z, -Z, 90 degrees wide, from `near` to `far`.
Matrix4x4 CubeFace(int face, Vector3 eye, float nearPlane, float farPlane) {
  static constexpr Vector3 kForward[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                          {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
  static constexpr Vector3 kUp[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1},
                                     {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
  const Vector3 f = kForward[face];
  const Vector3 side = Vector3::Cross(f, kUp[face]).Normalized();
  const Vector3 up = Vector3::Cross(side, f);
  Matrix4x4 view;
  const Vector3 rows[3] = {side, up, -f};
  for (int r = 0; r < 3; ++r) {
    view(r, 0) = rows[r].x;
    view(r, 1) = rows[r].y;
    view(r, 2) = rows[r].z;
    view(r, 3) = -Vector3::Dot(rows[r], eye);
  }
  Matrix4x4 projection;
  projection(0, 0) = 1.0f;
  projection(1, 1) = 1.0f;
  projection(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  projection(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  projection(3, 2) = -1.0f;
  projection(3, 3) = 0.0f;
  return projection * view;
}

}  // namespace

// Whether a draw throws a shadow in this light's map.
bool Renderer::Impl::CastsShadow(const DrawItem& item, const LightItem& light) {
  // Glass casts no shadow, nor does the lamp's own fitting: a glowing bulb or anything
  // around the light would otherwise hide the whole room from it.
  if (item.material.transparent || item.material.emissionIntensity > 0.0f || item.animated) {
    return false;
  }
  const float distance = DistanceToBounds(light.position, WorldBounds(item));
  return distance > 0.0f && distance < light.range;
}

// A fingerprint of what a light's map shows: the light and every caster's mesh and pose.
std::uint64_t Renderer::Impl::ShadowContent(const RenderFrame& frame, const LightItem& light) {
  Fingerprint f;
  f.Value(light.position);
  f.Value(light.range);
  for (const DrawItem& item : frame.draws) {
    if (!CastsShadow(item, light)) continue;
    f.Value(item.meshId);
    f.Value(item.revision);
    f.Value(item.indexStart);
    f.Value(item.indexCount);
    f.Bytes(item.model.Data(), 16 * sizeof(float));
  }
  return f.h == 0 ? 1 : f.h;
}

GLuint Renderer::Impl::MakeCube(int size) {
  GLuint cube = 0;
  glGenTextures(1, &cube);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
  // Cleared to 1 (the light's full range), filled with the distance of what faces the light
  // over that range. Sixteen bits hold it to a 65,536th of the range, far finer than the bias
  // that keeps a surface from shadowing itself (a 67th), in half a float's memory: a software
  // rasteriser keeps every map in the process (Ultra's four cubes of 256: 3.1 MB saved).
  std::vector<float> far(static_cast<std::size_t>(size) * size, 1.0f);
  for (int face = 0; face < 6; ++face) {
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_R16, size, size, 0, GL_RED, GL_FLOAT,
                 far.data());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
  }
  return cube;
}

// Picks the shadowed lights nearest the camera, up to the level's number, and draws each
// one's cube map from the opaque draws within its reach. Leaves `shadowSlot` telling which
// light uses which map.
void Renderer::Impl::RenderShadowMaps(const RenderFrame& frame, const QualityProfile& quality) {
  shadowSlot.assign(frame.lights.size(), -1);
  const int wanted = std::min(quality.shadowMaps, kMaxShadowMaps);
  shadowCandidates.clear();
  if (wanted > 0) ShadowCastersNearestFirst(frame, shadowCandidates);
  int count = std::min<int>(wanted, static_cast<int>(shadowCandidates.size()));
  if (count > 0 && !shadowDepth.Ready()) count = 0;
  const int size = std::clamp(quality.shadowMapSize, 16, 2048);
  if (count > 0) {
    if (!shadowFramebuffer) glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    if (shadowDepthSize != size) {
      if (!shadowDepthBuffer) glGenRenderbuffers(1, &shadowDepthBuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, shadowDepthBuffer);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
      shadowDepthSize = size;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              shadowDepthBuffer);
    glViewport(0, 0, size, size);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    shadowDepth.Use();
  }
  for (int slot = 0; slot < count; ++slot) {
    const std::size_t index = shadowCandidates[static_cast<std::size_t>(slot)];
    const LightItem& light = frame.lights[index];
    shadowSlot[index] = slot;
    ++stats.shadowMaps;
    if (shadowCubeSize[slot] != size) {
      if (shadowCubes[slot]) glDeleteTextures(1, &shadowCubes[slot]);
      shadowCubes[slot] = MakeCube(size);
      shadowCubeSize[slot] = size;
      shadowContent[slot] = 0;
    }
    const std::uint64_t content = ShadowContent(frame, light);
    if (content == shadowContent[slot]) continue;
    shadowContent[slot] = content;
    glUniform3f(shadowDepth["uLight"], light.position.x, light.position.y, light.position.z);
    glUniform1f(shadowDepth["uInvRange"], 1.0f / light.range);
    for (int face = 0; face < 6; ++face) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                             GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, shadowCubes[slot], 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      const Matrix4x4 faceMatrix = CubeFace(face, light.position, 0.02f, light.range);
      glUniformMatrix4fv(shadowDepth["uFace"], 1, GL_FALSE, faceMatrix.Data());
      for (const DrawItem& item : frame.draws) {
        if (!CastsShadow(item, light)) continue;
        GpuMesh* gpu = Upload(item);
        if (!gpu) continue;
        glUniformMatrix4fv(shadowDepth["uModel"], 1, GL_FALSE, item.model.Data());
        DrawRange(item, *gpu);
      }
    }
    ++stats.shadowMapsDrawn;
  }
}

}  // namespace engine::desktop
