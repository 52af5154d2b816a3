#pragma once

// The renderer's private state and the types it is made of, shared by its passes' files
// (renderer.cpp and renderer_*.cpp); internal to engine/desktop.

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/desktop/draw_order.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/light_assignment.h"
#include "engine/desktop/renderer.h"
#include "engine/geometry/mesh.h"

namespace engine::desktop {

// A linked program with its uniform locations looked up once, by name.
class Program {
 public:
  Program() = default;
  ~Program() {
    if (_id) glDeleteProgram(_id);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Build(const char* vertex, const char* fragment, std::string* error) {
    _id = LinkProgram(vertex, fragment, error);
    return _id != 0;
  }
  void Use() const { glUseProgram(_id); }

  // A program built the first time a frame needs it, so start-up compiles only what the first
  // frame draws. A failure is logged once and leaves the pass out.
  void SetSources(const char* vertex, const char* fragment) {
    _vertex = vertex;
    _fragment = fragment;
  }
  bool Ready() {
    if (_id && !_failed) return true;
    if (_failed || !_vertex) return false;
    std::string error;
    if (!Build(_vertex, _fragment, &error)) {
      _failed = true;
      Debug::LogError("Renderer: " + error);
      return false;
    }
    return true;
  }
  GLint operator[](const char* name) {
    const auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    const GLint location = glGetUniformLocation(_id, name);
    _locations.emplace(name, location);
    return location;
  }

 private:
  GLuint _id = 0;
  const char* _vertex = nullptr;
  const char* _fragment = nullptr;
  bool _failed = false;
  std::unordered_map<std::string, GLint> _locations;
};

// A colour target with depth, optionally multisampled, optionally with a texture to read.
struct Target {
  GLuint framebuffer = 0;
  GLuint texture = 0;
  GLuint colorBuffer = 0;  // multisampled colour
  GLuint depthBuffer = 0;
  int width = 0, height = 0, samples = 0;
  GLenum format = 0;

  ~Target() { Release(); }
  void Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    framebuffer = texture = colorBuffer = depthBuffer = 0;
    width = height = samples = 0;
  }
  // Resizes when needed; false when the driver refuses the combination.
  bool Ensure(int w, int h, int sampleCount, bool depth, GLenum colorFormat = GL_RGBA16F) {
    if (framebuffer && w == width && h == height && sampleCount == samples &&
        colorFormat == format) {
      return true;
    }
    Release();
    width = w, height = h, samples = sampleCount, format = colorFormat;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (samples > 0) {
      glGenRenderbuffers(1, &colorBuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    } else {
      texture = AttachColorTexture(w, h, format);
    }
    if (depth) {
      glGenRenderbuffers(1, &depthBuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
      if (samples > 0) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
      } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      }
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = 0;
  std::uint64_t lastUsedFrame = 0;
};

struct GpuTexture {
  GLuint id = 0;
  std::uint64_t lastUsedFrame = 0;
};

struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
};

struct ParticleInstance {
  float x, y, z, size;
  float r, g, b, a;
};

// A lit pass with the locations of its uniforms, looked up once.
struct ScenePass {
  Program program;
  GLint model = -1, viewProjection = -1, normalMatrix = -1, cameraPosition = -1;
  GLint ambientSky = -1, ambientGround = -1, color = -1, emission = -1, texture = -1;
  GLint hasTexture = -1, tiling = -1, lodBias = -1, shininess = -1, specularScale = -1;
  GLint lightPosition = -1, lightDirection = -1, lightColor = -1, lightParams = -1;
  GLint shadowMap = -1, shadowLight = -1, shadowLightPosition = -1, shadowSoftness = -1;

  bool Build(const char* vertex, const char* fragment, std::string* error) {
    if (!program.Build(vertex, fragment, error)) return false;
    model = program["uModel"];
    viewProjection = program["uViewProjection"];
    normalMatrix = program["uNormalMatrix"];
    cameraPosition = program["uCameraPosition"];
    ambientSky = program["uAmbientSky"];
    ambientGround = program["uAmbientGround"];
    color = program["uColor"];
    emission = program["uEmission"];
    texture = program["uTexture"];
    hasTexture = program["uHasTexture"];
    tiling = program["uTiling"];
    lodBias = program["uLodBias"];
    shininess = program["uShininess"];
    specularScale = program["uSpecularScale"];
    lightPosition = program["uLightPosition[0]"];
    lightDirection = program["uLightDirection[0]"];
    lightColor = program["uLightColor[0]"];
    lightParams = program["uLightParams[0]"];
    shadowMap = program["uShadow"];
    shadowLight = program["uShadowLight"];
    shadowLightPosition = program["uShadowLightPosition"];
    shadowSoftness = program["uShadowSoftness"];
    return true;
  }
};

// One light as the lit shader reads it.
struct PackedLight {
  float position[4];  // xyz, w 1; a directional light: towards it, w 0
  float direction[3];
  float color[3];   // linear, intensity applied
  float params[3];  // 1 / range, cos of the outer and inner cone
};

// Static draws of one material lit by one set of lights, merged into one mesh in world space:
// one draw call for them all. Made again when one of them changes.
struct StaticBatch {
  std::uint64_t content = 0;  // a fingerprint of the members: meshes, ranges and poses
  std::uint64_t meshId = 0;
  std::uint64_t revision = 0;
  Mesh mesh;
  std::uint64_t lastUsedFrame = 0;
};

// A draw goes into the depth pre-pass when its bounds' half-diagonal is at least this share of
// its distance from the eye (it spans some 50 degrees of the view): the walls, floors, cubicles
// and batched fittings that hide the rest. The props left out hide little, and each draw costs
// the driver its set-up and allocations whatever its size: on the restroom at Low the pre-pass
// falls from 161 draws to about 50, driver allocations a frame from 660 to 441, at the same cost.
inline constexpr float kOccluderReach = 0.5f;

struct Renderer::Impl {
  // The lit pass, by number of lights, whether any is a spot and whether highlights are on;
  // made when first needed.
  std::unique_ptr<ScenePass> scenePrograms[kMaxLights + 1][2][2][3];
  bool reportedShaderError = false;
  Program particles, ui, uiPicture, bright, blur, composite, copy, contactShadow, shadowDepth,
      depthOnly, mirror, sharpUpscale;
  // Cube shadow maps, one per shadowed light of the frame, and what draws them.
  static constexpr int kMaxShadowMaps = 4;
  GLuint shadowCubes[kMaxShadowMaps] = {};
  int shadowCubeSize[kMaxShadowMaps] = {};
  // What each map was drawn from; an unchanged light over unchanged casters is not drawn again.
  std::uint64_t shadowContent[kMaxShadowMaps] = {};
  GLuint shadowFramebuffer = 0, shadowDepthBuffer = 0;
  int shadowDepthSize = 0;
  std::vector<int> shadowSlot;  // per light of the frame: its map, or -1
  std::vector<std::size_t> shadowCandidates;
  // Whether sRGB textures can be read as plain bytes; without it the copy to the screen is a blit.
  bool skipDecode = false;
  GLuint emptyVao = 0;
  GLuint atlasTexture = 0;
  float whiteU = 0, whiteV = 0;  // the atlas' white texels, which solid quads sample
  GLuint uiVao = 0, uiVbo = 0;
  GLuint particleVao = 0, cornerVbo = 0, instanceVbo = 0;
  GLuint blobVao = 0;
  Target hdr;       // what the 3D view is drawn into (multisampled at the higher levels)
  Target resolved;  // single-sampled copy of a multisampled hdr, to read from
  Target bloomA, bloomB;
  Target reflection;  // what the mirror in view shows, when the level draws it
  bool reflectionReady = false;
  std::vector<std::size_t> reflectedOrder;
  std::unordered_map<std::uint64_t, GpuMesh> meshes;
  std::unordered_map<std::uint64_t, GpuTexture> textures;
  std::uint64_t frameNumber = 0;
  std::vector<UiVertex> uiVertices;
  struct UiRun {
    std::size_t start, count;
    std::uint64_t textureId;  // 0: the atlas only
    const TextureImage* texture;
  };
  std::vector<UiRun> uiRuns;
  std::vector<std::pair<std::size_t, std::size_t>> uiBatches;  // runs [first, end) per batch
  std::vector<ParticleInstance> instances;
  std::vector<LightList> lightLists;  // per draw of the frame
  std::vector<PackedLight> packedLights;
  std::vector<std::size_t> opaqueOrder, transparentOrder, occluderOrder;
  std::vector<float> interleaved;   // a mesh's vertices as uploaded
  std::vector<float> drawDistance;  // per draw of the frame: from the camera to its bounds
  RenderStats stats;
  // A software rasteriser holds every draw it is given until the frame is flushed (measured on
  // Mesa's: some 50 KB of binned commands a lit draw, 8.6 MB for the restroom's lit pass at
  // Low), and the heap keeps that peak. Every `drawsPerHandOver` draws the queue is flushed and
  // the batch handed over before it waited for: two in flight, so binning still overlaps
  // shading.
  int drawsPerHandOver = 0;
  int drawsSinceHandOver = 0;
  GLsync handedOver = nullptr;
  // What the lit pass draws: the batches, then the draws that stand alone; with their lights,
  // how many of the frame's draws each stands for, and their distances from the camera.
  std::unordered_map<std::uint64_t, StaticBatch> batches;        // by material and light set
  std::uint64_t nextBatchMeshId = 1ull << 62;                    // above the scene's own mesh ids
  std::vector<std::pair<std::uint64_t, std::size_t>> batchKeys;  // (key, draw) this frame
  std::vector<DrawItem> litDraws;
  std::vector<LightList> litLists;
  std::vector<std::size_t> litMembers;
  std::vector<float> litDistance;
  std::vector<char> litOccludes;  // per lit draw: whether the depth pre-pass draws it

  // Set-up, the GPU caches and the frame (renderer.cpp).
  ~Impl();
  static void FreeMesh(const GpuMesh& mesh);
  bool Init(const FontAtlas& atlas, std::string* error);
  GpuMesh* Upload(const DrawItem& item);
  GLuint TextureFor(std::uint64_t id, const TextureImage* image);
  void EvictUnused();
  void BeginView(const Target& target, Color background);
  void Render(const RenderFrame& frame, int width, int height, const QualityProfile& quality);

  // The lit pass: lights, programs, the depth pre-pass, opaque and see-through draws, contact
  // shadows and particles (renderer_lit.cpp).
  const ScenePass* SceneProgram(int lights, bool spots, bool specular, int shadows,
                                std::string* error);
  void PackLights(const RenderFrame& frame);
  int ShadowCaster(const LightList& list) const;
  static bool Soft(const RenderFrame& frame, const LightList& list, int caster, bool allowed);
  void SetShadow(const ScenePass& pass, const LightList& list, int caster,
                 const RenderFrame& frame);
  void SetLights(const ScenePass& pass, const LightList& list);
  void SetFrameUniforms(const ScenePass& pass, const RenderFrame& frame,
                        const Matrix4x4& viewProjection, Vector3 eye);
  void DrawMesh(const ScenePass& pass, const DrawItem& item, GpuMesh& gpu);
  void DrawLit(const RenderFrame& frame, const std::vector<DrawItem>& draws,
               const std::vector<LightList>& lists, const std::vector<std::size_t>* members,
               const std::vector<std::size_t>& order, const Matrix4x4& viewProjection, Vector3 eye,
               bool specular, bool softShadows);
  void DrawRange(const DrawItem& item, const GpuMesh& gpu);
  void HandOverEvery();
  void DrawDepth(const std::vector<DrawItem>& draws, const std::vector<std::size_t>& order,
                 const Matrix4x4& viewProjection);
  void DrawContactShadows(const RenderFrame& frame, const Matrix4x4& viewProjection);
  void DrawScene(const RenderFrame& frame, const Matrix4x4& viewProjection,
                 const QualityProfile& quality);
  void UploadParticles(const RenderFrame& frame, const Matrix4x4& view);
  void DrawParticles(const Matrix4x4& view, const Matrix4x4& projection);

  // The lamps' cube shadow maps (renderer_shadows.cpp).
  static bool CastsShadow(const DrawItem& item, const LightItem& light);
  static std::uint64_t ShadowContent(const RenderFrame& frame, const LightItem& light);
  GLuint MakeCube(int size);
  void RenderShadowMaps(const RenderFrame& frame, const QualityProfile& quality);

  // The frame's static draws batched, one per material and light set (renderer_batches.cpp).
  void BuildLitDraws(const RenderFrame& frame);
  void RebuildBatch(StaticBatch& batch, const RenderFrame& frame, std::size_t first,
                    std::size_t end);

  // A mirror's reflection (renderer_reflection.cpp).
  void DrawMirror(const DrawItem& item, GpuMesh& gpu, const Matrix4x4& viewProjection);
  bool RenderReflection(const RenderFrame& frame, const Matrix4x4& view,
                        const Matrix4x4& projection, int sw, int sh, GLenum format,
                        const QualityProfile& quality);

  // Screen and world UI quads (renderer_ui.cpp).
  void AddQuads(const std::vector<ScreenQuad>& quads);
  void UploadQuads(const RenderFrame& frame);
  void DrawQuads(std::size_t batch, const Matrix4x4& transform, bool linearOut);

  // Full-screen passes: bloom, the composite and the copy to the screen (renderer_post.cpp).
  void FullScreen(Program& program);
  GLuint Bloom(GLuint source, int width, int height, int passes);
  void Composite(const CameraItem& cam, GLuint sceneTexture, GLuint bloomTexture, int width,
                 int height);
  void CopyToScreen(const Target& scene, int width, int height, bool sharp);
};

}  // namespace engine::desktop
