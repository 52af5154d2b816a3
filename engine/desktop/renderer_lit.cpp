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

// How many levels smaller a repeated texture is read (see DrawMesh).
constexpr float kRepeatedLodBias = 0.5f;

}  // namespace

// `shadows`: 0 none, 1 one hard tap, 2 four soft taps.
const ScenePass* Renderer::Impl::SceneProgram(int lights, bool spots, bool specular, int shadows,
                                              std::string* error) {
  shadows = lights > 0 ? std::clamp(shadows, 0, 2) : 0;
  auto& slot = scenePrograms[lights][spots][specular][shadows];
  if (!slot) {
    auto pass = std::make_unique<ScenePass>();
    const std::string fragment =
        "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lights) + "\n#define SPOTS " +
        (spots ? "1" : "0") + "\n#define SPECULAR " + (specular ? "1" : "0") +
        "\n#define SHADOWS " + std::to_string(shadows) + "\n" + shaders::kSceneFragment;
    if (!pass->Build(shaders::kSceneVertex, fragment.c_str(), error)) return nullptr;
    slot = std::move(pass);
  }
  return slot.get();
}

// Every light of the frame packed once as the shader reads it; draws pick theirs from here.
void Renderer::Impl::PackLights(const RenderFrame& frame) {
  packedLights.resize(frame.lights.size());
  for (std::size_t i = 0; i < frame.lights.size(); ++i) {
    const LightItem& l = frame.lights[i];
    PackedLight& out = packedLights[i];
    const Vector3 dir = l.direction.Normalized();
    const Vector3 c = ToLinear(l.color) * l.intensity;
    const bool directional = l.kind == LightKind::kDirectional;
    const Vector3 p = directional ? -dir : l.position;
    const float angle = std::clamp(l.spotAngle, 1.0f, 179.0f) * Mathf::Deg2Rad;
    // Lights that are not spots get a cone wider than any direction.
    const bool spot = l.kind == LightKind::kSpot;
    out = {{p.x, p.y, p.z, directional ? 0.0f : 1.0f},
           {dir.x, dir.y, dir.z},
           {c.x, c.y, c.z},
           {directional ? 0.0f : 1.0f / std::max(l.range, 0.01f),
            spot ? std::cos(angle * 0.5f) : -3.0f, spot ? std::cos(angle * 0.4f) : -2.0f}};
  }
}

// The draw's strongest light with a shadow map (its index in the list), or -1.
int Renderer::Impl::ShadowCaster(const LightList& list) const {
  for (int k = 0; k < list.count; ++k) {
    if (shadowSlot[list.lights[static_cast<std::size_t>(k)]] >= 0) return k;
  }
  return -1;
}

bool Renderer::Impl::Soft(const RenderFrame& frame, const LightList& list, int caster,
                          bool allowed) {
  const std::size_t index = list.lights[static_cast<std::size_t>(caster)];
  return allowed && frame.lights[index].shadows == LightItem::Shadows::kSoft;
}

// `caster` -1: the pass reads no map (a map is still bound, so its cube sampler has one).
void Renderer::Impl::SetShadow(const ScenePass& pass, const LightList& list, int caster,
                               const RenderFrame& frame) {
  if (caster < 0) {
    glUniform1i(pass.shadowLight, -1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP,
                  *std::max_element(shadowCubes, shadowCubes + kMaxShadowMaps));
    glActiveTexture(GL_TEXTURE0);
    return;
  }
  const std::size_t index = list.lights[static_cast<std::size_t>(caster)];
  const LightItem& light = frame.lights[index];
  glUniform1i(pass.shadowLight, caster);
  glUniform4f(pass.shadowLightPosition, light.position.x, light.position.y, light.position.z,
              1.0f / light.range);
  // About two texels of the map's face at the far side: soft without a visible pattern.
  glUniform1f(pass.shadowSoftness, 0.012f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, shadowCubes[shadowSlot[index]]);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::SetLights(const ScenePass& pass, const LightList& list) {
  float position[kMaxLights * 4] = {}, direction[kMaxLights * 3] = {};
  float color[kMaxLights * 3] = {}, params[kMaxLights * 3] = {};
  for (int i = 0; i < list.count; ++i) {
    const std::size_t index = list.lights[static_cast<std::size_t>(i)];
    const PackedLight& l = packedLights[index];
    std::copy(l.position, l.position + 4, position + i * 4);
    std::copy(l.direction, l.direction + 3, direction + i * 3);
    std::copy(l.color, l.color + 3, color + i * 3);
    std::copy(l.params, l.params + 3, params + i * 3);
  }
  if (list.count > 0) {
    glUniform4fv(pass.lightPosition, list.count, position);
    glUniform3fv(pass.lightDirection, list.count, direction);
    glUniform3fv(pass.lightColor, list.count, color);
    glUniform3fv(pass.lightParams, list.count, params);
  }
}

// The frame's values of a lit pass, set whenever the pass is switched to.
void Renderer::Impl::SetFrameUniforms(const ScenePass& pass, const RenderFrame& frame,
                                      const Matrix4x4& viewProjection, Vector3 eye) {
  glUniformMatrix4fv(pass.viewProjection, 1, GL_FALSE, viewProjection.Data());
  glUniform3f(pass.cameraPosition, eye.x, eye.y, eye.z);
  const Vector3 sky = ToLinear(frame.ambientSky) * frame.ambientIntensity;
  const Vector3 ground = ToLinear(frame.ambientGround) * frame.ambientIntensity;
  glUniform3f(pass.ambientSky, sky.x, sky.y, sky.z);
  glUniform3f(pass.ambientGround, ground.x, ground.y, ground.z);
  glUniform1i(pass.texture, 0);
  if (pass.shadowMap >= 0) glUniform1i(pass.shadowMap, 1);
}

void Renderer::Impl::DrawMesh(const ScenePass& pass, const DrawItem& item, GpuMesh& gpu) {
  const SurfaceMaterial& m = item.material;
  glUniformMatrix4fv(pass.model, 1, GL_FALSE, item.model.Data());
  float normal[9];
  NormalMatrix(item.model, normal);
  glUniformMatrix3fv(pass.normalMatrix, 1, GL_FALSE, normal);
  const Vector3 color = ToLinear(m.color);
  glUniform4f(pass.color, color.x, color.y, color.z, m.transparent ? m.color.a : 1);
  const Vector3 emission = ToLinear(m.emission) * m.emissionIntensity;
  glUniform3f(pass.emission, emission.x, emission.y, emission.z);
  const GLuint texture = TextureFor(m.textureId, m.texture.get());
  glUniform1i(pass.hasTexture, texture ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform2f(pass.tiling, m.tiling.x, m.tiling.y);
  // A texture repeated across a surface (tiles and their grout) is read a level smaller than
  // its footprint asks: seen along a wall its thin lines fade to their average instead of
  // breaking into moiré bands. A picture shown once keeps its sharpness.
  const bool repeated = item.tiled || m.tiling.x > 1.001f || m.tiling.y > 1.001f;
  glUniform1f(pass.lodBias, repeated ? kRepeatedLodBias : 0.0f);
  const float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
  glUniform1f(pass.shininess, std::exp2(10.0f * smoothness + 1.0f));
  glUniform1f(pass.specularScale, smoothness * 0.5f);
  DrawRange(item, gpu);
}

// Draws `order` (indices into `draws`, lit by `lists` alike), each with its own lights,
// switching the lit pass only where the number of lights or the spot cone changes. `eye`: where
// the view is seen from (a mirror's reflection is seen from the mirrored camera). `members`: how
// many of the frame's draws each one stands for (a batch); none, one each.
void Renderer::Impl::DrawLit(const RenderFrame& frame, const std::vector<DrawItem>& draws,
                             const std::vector<LightList>& lists,
                             const std::vector<std::size_t>* members,
                             const std::vector<std::size_t>& order, const Matrix4x4& viewProjection,
                             Vector3 eye, bool specular, bool softShadows) {
  const ScenePass* current = nullptr;
  for (std::size_t i : order) {
    const DrawItem& item = draws[i];
    GpuMesh* gpu = Upload(item);
    if (!gpu) continue;
    if (item.material.mirror && reflectionReady) {
      DrawMirror(item, *gpu, viewProjection);
      current = nullptr;
      continue;
    }
    const LightList& list = lists[i];
    std::string error;
    const int caster = ShadowCaster(list);
    // While hard shadows are drawn, a draw without a caster takes the shadowed program too,
    // told to read no map: a program costs a software driver some 1.6 MB, and the shadowed ones
    // would double High's lit passes (16, 9 with this). Such a driver still runs the skipped
    // branch under a mask: one tap costs nothing measurable, the soft edge's four cost Ultra
    // about 4 of its 38 CPU-ms a frame, so soft levels keep the two sets.
    const bool shareHard = stats.shadowMaps > 0 && list.count > 0 && !softShadows;
    const int shadows =
        caster >= 0 ? (Soft(frame, list, caster, softShadows) ? 2 : 1) : (shareHard ? 1 : 0);
    const ScenePass* pass = SceneProgram(list.count, list.anySpot, specular, shadows, &error);
    if (!pass) {
      if (!reportedShaderError) Debug::LogError("Renderer: " + error);
      reportedShaderError = true;
      continue;
    }
    if (pass != current) {
      pass->program.Use();
      SetFrameUniforms(*pass, frame, viewProjection, eye);
      current = pass;
      ++stats.passSwitches;
    }
    SetLights(*pass, list);
    if (shadows > 0) SetShadow(*pass, list, caster, frame);
    DrawMesh(*pass, item, *gpu);
    const std::size_t stood = members ? (*members)[i] : 1;
    ++stats.drawCalls;
    stats.draws += stood;
    stats.lightsShaded += static_cast<std::size_t>(list.count) * stood;
    stats.mostLightsOnADraw = std::max(stats.mostLightsOnADraw, list.count);
  }
}

// The draw's triangles of its uploaded mesh (its index range, clamped to what the mesh holds).
void Renderer::Impl::DrawRange(const DrawItem& item, const GpuMesh& gpu) {
  glBindVertexArray(gpu.vao);
  const std::size_t start = std::min<std::size_t>(item.indexStart, gpu.indexCount);
  const std::size_t count = std::min<std::size_t>(item.indexCount, gpu.indexCount - start);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(start * sizeof(std::uint32_t)));
  HandOverEvery();
}

// Counts a mesh draw; at every `drawsPerHandOver`-th, flushes what is queued and waits until
// the driver has drawn the batch handed over before it.
void Renderer::Impl::HandOverEvery() {
  if (drawsPerHandOver <= 0 || ++drawsSinceHandOver < drawsPerHandOver) return;
  drawsSinceHandOver = 0;
  GLsync handing = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (handedOver) {
    // Long enough for any frame; a driver that never signals costs one wait, not a hang.
    constexpr GLuint64 kPatienceNanoseconds = 2'000'000'000;
    glClientWaitSync(handedOver, 0, kPatienceNanoseconds);
    glDeleteSync(handedOver);
  }
  handedOver = handing;
  ++stats.handOvers;
}

// The depth of `order`'s draws, no colour: a software rasteriser tests depth before it
// shades, so the lit pass after it shades only the nearest surface of each pixel. Measured on
// the restroom at Low: 1.64 shaded fragments a pixel without it, 1.01 with it. Only the draws
// that can hide much go in (see kOccluderReach).
void Renderer::Impl::DrawDepth(const std::vector<DrawItem>& draws,
                               const std::vector<std::size_t>& order,
                               const Matrix4x4& viewProjection) {
  if (order.empty() || !depthOnly.Ready()) return;
  depthOnly.Use();
  glUniformMatrix4fv(depthOnly["uViewProjection"], 1, GL_FALSE, viewProjection.Data());
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (std::size_t i : order) {
    const DrawItem& item = draws[i];
    GpuMesh* gpu = Upload(item);
    if (!gpu) continue;
    glUniformMatrix4fv(depthOnly["uModel"], 1, GL_FALSE, item.model.Data());
    DrawRange(item, *gpu);
    ++stats.depthDraws;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Darkens the floor under props and characters; drawn over the opaque scene, depth tested
// but not written, pulled towards the camera so it never fights the floor.
void Renderer::Impl::DrawContactShadows(const RenderFrame& frame, const Matrix4x4& viewProjection) {
  if (frame.contactShadows.empty() || !contactShadow.Ready()) return;
  contactShadow.Use();
  glUniformMatrix4fv(contactShadow["uViewProjection"], 1, GL_FALSE, viewProjection.Data());
  glBindVertexArray(blobVao);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  for (const ContactShadowItem& blob : frame.contactShadows) {
    // Out of view, a blob would still cost the driver a draw.
    const Bounds bounds{blob.centre, {blob.size.x * 0.5f, 0.01f, blob.size.y * 0.5f}};
    if (!InView(viewProjection, bounds)) continue;
    glUniform3f(contactShadow["uCentre"], blob.centre.x, blob.centre.y + 0.005f, blob.centre.z);
    glUniform2f(contactShadow["uSize"], blob.size.x, blob.size.y);
    glUniform1f(contactShadow["uStrength"], std::clamp(blob.strength, 0.0f, 1.0f));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats.contactShadows;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::Impl::DrawScene(const RenderFrame& frame, const Matrix4x4& viewProjection,
                               const QualityProfile& quality) {
  BuildLitDraws(frame);
  opaqueOrder.clear();
  transparentOrder.clear();
  occluderOrder.clear();
  litDistance.resize(litDraws.size());
  litOccludes.resize(litDraws.size());
  const Vector3 eye = frame.camera.position;
  for (std::size_t i = 0; i < litDraws.size(); ++i) {
    const Bounds bounds = WorldBounds(litDraws[i]);
    // What cannot be on screen is not handed to the driver at all.
    if (litDraws[i].mesh && !InView(viewProjection, bounds)) continue;
    // A broken transform (NaN) goes last.
    const float distance = DistanceToBounds(eye, bounds);
    litDistance[i] = SortKey(distance);
    litOccludes[i] = bounds.extents.Magnitude() >= kOccluderReach * distance;
    (litDraws[i].material.transparent ? transparentOrder : opaqueOrder).push_back(i);
  }
  // Opaque draws nearest first: what they hide then fails the depth test before it is shaded,
  // which a software rasteriser checks ahead of the shader. The order does not change the
  // picture. Ties keep the frame's order, as std::stable_sort would, without its scratch
  // buffer (a heap allocation every frame).
  std::sort(opaqueOrder.begin(), opaqueOrder.end(), [&](std::size_t a, std::size_t b) {
    return litDistance[a] < litDistance[b] || (litDistance[a] == litDistance[b] && a < b);
  });
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (std::size_t i : opaqueOrder) {
    if (litOccludes[i]) occluderOrder.push_back(i);
  }
  DrawDepth(litDraws, occluderOrder, viewProjection);
  DrawLit(frame, litDraws, litLists, &litMembers, opaqueOrder, viewProjection, eye,
          quality.specular, quality.softShadows);
  DrawContactShadows(frame, viewProjection);

  // See-through surfaces last, farthest first, blended over what is behind them.
  SortFarthestFirst(litDraws, eye, transparentOrder);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawLit(frame, litDraws, litLists, &litMembers, transparentOrder, viewProjection, eye,
          quality.specular, quality.softShadows);
}

// Before the frame's first draw: a software driver finishes every queued draw before it
// changes a buffer they read, and starts its tiles over after. So the frame's streamed data
// (particles, UI quads) goes up first, once.
void Renderer::Impl::UploadParticles(const RenderFrame& frame, const Matrix4x4& view) {
  instances.clear();
  if (frame.particles.empty()) return;
  for (const ParticleItem& p : frame.particles) {
    const Vector3 c = ToLinear(p.color);
    instances.push_back(
        {p.position.x, p.position.y, p.position.z, p.size, c.x, c.y, c.z, p.color.a});
  }
  // Blended over each other, so the farthest go first.
  std::sort(instances.begin(), instances.end(),
            [&](const ParticleInstance& a, const ParticleInstance& b) {
              return SortKey(view.MultiplyPoint({a.x, a.y, a.z}).z) >
                     SortKey(view.MultiplyPoint({b.x, b.y, b.z}).z);
            });
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance)),
               instances.data(), GL_STREAM_DRAW);
}

void Renderer::Impl::DrawParticles(const Matrix4x4& view, const Matrix4x4& projection) {
  if (instances.empty() || !particles.Ready()) return;
  particles.Use();
  glUniformMatrix4fv(particles["uView"], 1, GL_FALSE, view.Data());
  glUniformMatrix4fv(particles["uProjection"], 1, GL_FALSE, projection.Data());
  glBindVertexArray(particleVao);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
}

}  // namespace engine::desktop
