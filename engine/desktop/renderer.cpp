#include "engine/desktop/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/gl_shaders.h"
#include "engine/desktop/light_assignment.h"
#include "engine/desktop/renderer_impl.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/shading_math.h"
#include "engine/desktop/view_culling.h"
#include "engine/geometry/mesh.h"

namespace engine::desktop {

bool IsSoftwareRenderer(std::string_view name) {
  return name.find("llvmpipe") != std::string_view::npos ||
         name.find("softpipe") != std::string_view::npos;
}

namespace {

QualityProfile BaseProfile(int level) {
  QualityProfile p;
  switch (std::clamp(level, 0, 3)) {
    case 0:
      p = {0.5f, 0, 4, false, 0};
      break;
    case 1:
      // Three quarters of the pixels' width and height: what keeps a software rasteriser
      // near 60 frames per second; the UI is still drawn at full size.
      p = {0.75f, 0, 8, true, 0};
      break;
    case 2:
      p = {1.0f, 2, 8, true, 1, 2, 256, false};
      break;
    default:
      p = {1.0f, 4, 8, true, 2, 4, 512, true};
      break;
  }
  // From Medium up mirrors reflect the room, at half the view's size: a mirror is seen small
  // or from a slant, and a software rasteriser pays for every pixel of the extra view.
  p.reflectionScale = level >= 1 ? 0.5f : 0.0f;
  return p;
}

}  // namespace

QualityProfile QualityProfileFor(int level, bool softwareDriver) {
  QualityProfile profile = BaseProfile(level);
  if (softwareDriver) {
    profile.samples = 0;
    // A software rasteriser's time goes on shaded pixels, and scaling the view up to the screen
    // costs a full-screen pass whatever the scale. Measured on the restroom: Medium at full size
    // takes 1.8 times as long as at three quarters, and at half size 0.6 times; the reference
    // frame of High at half size 0.38 times as long as at full size, and Ultra's 0.33 times
    // (90 -> 34 ms and 120 -> 39 ms). So every level above Low
    // draws at half size, told apart by what it adds: Medium's highlights and eight lights,
    // High's shadows, Ultra's soft shadows and bloom.
    if (level >= 1) profile.resolutionScale = 0.5f;
    // Low's view repeated each pixel twice each way (2.5 ms where a bilinear filter took
    // about 8), which left steps along every edge; the sharp filter costs about what the
    // bilinear one does and keeps Low within its cost goal.
    if (level == 0) profile.sharpUpscale = true;
    // Ultra's soft shadows from maps of 256 rather than 512 a face: on a software rasteriser
    // four taps into the larger maps cost more than the softer edge shows.
    if (level >= 3) profile.shadowMapSize = 256;
  }
  return profile;
}

Renderer::Impl::~Impl() {
  if (handedOver) glDeleteSync(handedOver);
  for (auto& [id, mesh] : meshes) FreeMesh(mesh);
  for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.id);
  const GLuint vaos[] = {emptyVao, uiVao, particleVao, blobVao};
  glDeleteVertexArrays(4, vaos);
  const GLuint buffers[] = {uiVbo, cornerVbo, instanceVbo};
  glDeleteBuffers(3, buffers);
  glDeleteTextures(1, &atlasTexture);
  glDeleteTextures(kMaxShadowMaps, shadowCubes);
  if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
  if (shadowDepthBuffer) glDeleteRenderbuffers(1, &shadowDepthBuffer);
}

void Renderer::Impl::FreeMesh(const GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ebo);
}

bool Renderer::Impl::Init(const FontAtlas& atlas, std::string* error) {
  using namespace shaders;
  // The unlit pass and the UI prove the driver compiles our shaders; the rest wait until used.
  if (!SceneProgram(0, false, false, 0, error) || !ui.Build(kUiVertex, kUiFragment, error)) {
    return false;
  }
  shadowDepth.SetSources(kShadowVertex, kShadowFragment);
  depthOnly.SetSources(kDepthVertex, kDepthFragment);
  mirror.SetSources(kSceneVertex, kMirrorFragment);
  uiPicture.SetSources(kUiVertex, kUiPictureFragment);
  particles.SetSources(kParticleVertex, kParticleFragment);
  contactShadow.SetSources(kContactShadowVertex, kContactShadowFragment);
  bright.SetSources(kFullScreenVertex, kBrightFragment);
  blur.SetSources(kFullScreenVertex, kBlurFragment);
  composite.SetSources(kFullScreenVertex, kCompositeFragment);
  copy.SetSources(kFullScreenVertex, kCopyFragment);
  sharpUpscale.SetSources(kFullScreenVertex, kSharpUpscaleFragment);
  skipDecode = epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode");
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (rendererName && IsSoftwareRenderer(rendererName)) drawsPerHandOver = kDrawsPerHandOver;
  glGenVertexArrays(1, &emptyVao);

  whiteU = atlas.WhiteU();
  whiteV = atlas.WhiteV();
  glGenTextures(1, &atlasTexture);
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  UploadMipmapped(GL_R8, atlas.Width(), atlas.Height(), 1, false, atlas.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenVertexArrays(1, &uiVao);
  glGenBuffers(1, &uiVbo);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));

  glGenVertexArrays(1, &particleVao);
  glGenBuffers(1, &cornerVbo);
  glGenBuffers(1, &instanceVbo);
  glBindVertexArray(particleVao);
  static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                                       -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  const auto istride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(0));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(16));
  glVertexAttribDivisor(2, 1);
  // The blobs' quads: the particles' corners without their per-instance data.
  glGenVertexArrays(1, &blobVao);
  glBindVertexArray(blobVao);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindVertexArray(0);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    *error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
    return false;
  }
  return true;
}

GpuMesh* Renderer::Impl::Upload(const DrawItem& item) {
  if (!item.mesh || item.mesh->Indices().empty()) return nullptr;
  GpuMesh& gpu = meshes[item.meshId];
  gpu.lastUsedFrame = frameNumber;
  if (gpu.vao && gpu.revision == item.revision) return &gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  const Mesh& mesh = *item.mesh;
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.UVs();
  // Kept between uploads: a skinned mesh is baked and sent again every frame.
  interleaved.clear();
  interleaved.reserve(positions.size() * 8);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = positions[i];
    const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
  gpu.revision = item.revision;
  return &gpu;
}

GLuint Renderer::Impl::TextureFor(std::uint64_t id, const TextureImage* image) {
  // An image whose bytes do not fill its size draws untextured rather than read past them.
  if (id == 0 || !image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
    return 0;
  }
  GpuTexture& gpu = textures[id];
  gpu.lastUsedFrame = frameNumber;
  if (gpu.id) return gpu.id;
  glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  UploadMipmapped(GL_SRGB8_ALPHA8, image->width, image->height, 4, true, image->rgba.data());
  // Between two levels: with the nearest level only, a wall seen along its length showed the
  // seams where the level changes and its grout broke into moiré bands. It costs Low about
  // 2.5 of its CPU-ms a frame on a software rasteriser.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return gpu.id;
}

// Meshes no draw asked for in a while (their objects are gone) give their buffers back.
void Renderer::Impl::EvictUnused() {
  constexpr std::uint64_t kKeepFrames = 120;
  auto evict = [&](auto& cache, auto&& release) {
    std::erase_if(cache, [&](auto& entry) {
      const bool stale = frameNumber - entry.second.lastUsedFrame > kKeepFrames;
      if (stale) release(entry.second);
      return stale;
    });
  };
  evict(meshes, FreeMesh);
  evict(batches, [](const StaticBatch&) {});
  evict(textures, [](const GpuTexture& t) { glDeleteTextures(1, &t.id); });
}

// A 3D view's target bound, cleared to the background, depth tested, nothing culled.
void Renderer::Impl::BeginView(const Target& target, Color background) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  const Vector3 bg = ToLinear(background);
  glClearColor(bg.x, bg.y, bg.z, 1.0f);
  glEnable(GL_FRAMEBUFFER_SRGB);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
}

void Renderer::Impl::Render(const RenderFrame& frame, int width, int height,
                            const QualityProfile& quality) {
  ++frameNumber;
  stats = {};
  drawsSinceHandOver = 0;
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int sw = std::max(1, static_cast<int>(std::lround(width * quality.resolutionScale)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * quality.resolutionScale)));
  int samples = quality.samples;
  // Light above 1 matters only to the bloom; without post-processing an 8-bit target that
  // stores sRGB (so blending stays linear and darks keep their steps) is much cheaper for a
  // software rasteriser than a floating-point one.
  const GLenum format = frame.camera.postProcess ? GL_RGBA16F : GL_SRGB8_ALPHA8;
  if (!hdr.Ensure(sw, sh, samples, true, format)) {
    // A driver without multisampled targets of that format still gets a picture.
    samples = 0;
    hdr.Ensure(sw, sh, 0, true, format);
  }

  const CameraItem& cam = frame.camera;
  const Matrix4x4 view = Matrix4x4::View(cam.position, cam.rotation);
  const Matrix4x4 projection = Matrix4x4::Perspective(
      cam.fieldOfView, static_cast<float>(width) / static_cast<float>(height), cam.nearPlane,
      cam.farPlane);
  const Matrix4x4 viewProjection = projection * view;

  UploadParticles(frame, view);
  UploadQuads(frame);
  RenderShadowMaps(frame, quality);
  AssignLights(frame, std::min(quality.maxLights, kMaxLights), lightLists);
  PackLights(frame);
  drawDistance.resize(frame.draws.size());
  reflectionReady = RenderReflection(frame, view, projection, sw, sh, format, quality);
  BeginView(hdr, cam.background);
  DrawScene(frame, viewProjection, quality);
  DrawParticles(view, projection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (std::size_t i = 0; i < frame.worldUi.size(); ++i) {
    DrawQuads(i, viewProjection * frame.worldUi[i].model, true);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);

  const Target& scene = samples > 0 ? resolved : hdr;
  if (samples > 0) {
    resolved.Ensure(sw, sh, 0, false, format);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, hdr.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glDisable(GL_FRAMEBUFFER_SRGB);
  if (cam.postProcess && bright.Ready() && blur.Ready() && composite.Ready()) {
    Composite(cam, scene.texture, Bloom(scene.texture, sw, sh, quality.bloomBlurPasses), width,
              height);
  } else {
    CopyToScreen(scene, width, height, quality.sharpUpscale);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawQuads(frame.worldUi.size(),
            Matrix4x4::OrthographicPixels(static_cast<float>(width), static_cast<float>(height)),
            false);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  EvictUnused();
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create(const FontAtlas& atlas, std::string* error) {
  int major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 33) {
    *error = "OpenGL 3.3 is needed; this context offers " + std::to_string(major) + "." +
             std::to_string(minor);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  if (!impl->Init(atlas, error)) return nullptr;
  return std::make_unique<Renderer>(std::move(impl));
}

void Renderer::Render(const RenderFrame& frame, int width, int height,
                      const QualityProfile& quality) {
  _impl->Render(frame, width, height, quality);
}

std::vector<std::uint8_t> Renderer::ReadPixels(int width, int height) const {
  return ReadBackBuffer(width, height);
}

void Renderer::SetDrawsPerHandOver(int draws) {
  _impl->drawsPerHandOver = std::max(draws, 0);
  _impl->drawsSinceHandOver = 0;
}

const RenderStats& Renderer::Stats() const {
  return _impl->stats;
}

std::size_t Renderer::CachedMeshCount() const {
  return _impl->meshes.size();
}

}  // namespace engine::desktop
