#include "engine/desktop/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/desktop/draw_order.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/gl_shaders.h"
#include "engine/desktop/light_assignment.h"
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
  }
  return profile;
}

namespace {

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

// How many levels smaller a repeated texture is read (see DrawMesh).
constexpr float kRepeatedLodBias = 0.5f;

// The UI shader discards what is this transparent or more.
constexpr float kInvisibleAlpha = 0.002f;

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

// One light as the lit shader reads it.
struct PackedLight {
  float position[4];  // xyz, w 1; a directional light: towards it, w 0
  float direction[3];
  float color[3];   // linear, intensity applied
  float params[3];  // 1 / range, cos of the outer and inner cone
};

}  // namespace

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
  std::vector<std::size_t> opaqueOrder, transparentOrder;
  std::vector<float> interleaved;   // a mesh's vertices as uploaded
  std::vector<float> drawDistance;  // per draw of the frame: from the camera to its bounds
  RenderStats stats;

  ~Impl() {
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

  // `shadows`: 0 none, 1 one hard tap, 2 four soft taps.
  const ScenePass* SceneProgram(int lights, bool spots, bool specular, int shadows,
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

  static void FreeMesh(const GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ebo);
  }

  bool Init(const FontAtlas& atlas, std::string* error) {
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

  GpuMesh* Upload(const DrawItem& item) {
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

  GLuint TextureFor(std::uint64_t id, const TextureImage* image) {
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
  void EvictUnused() {
    constexpr std::uint64_t kKeepFrames = 120;
    auto evict = [&](auto& cache, auto&& release) {
      std::erase_if(cache, [&](auto& entry) {
        const bool stale = frameNumber - entry.second.lastUsedFrame > kKeepFrames;
        if (stale) release(entry.second);
        return stale;
      });
    };
    evict(meshes, FreeMesh);
    evict(textures, [](const GpuTexture& t) { glDeleteTextures(1, &t.id); });
  }

  // Every light of the frame packed once as the shader reads it; draws pick theirs from here.
  void PackLights(const RenderFrame& frame) {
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
  int ShadowCaster(const LightList& list) const {
    for (int k = 0; k < list.count; ++k) {
      if (shadowSlot[list.lights[static_cast<std::size_t>(k)]] >= 0) return k;
    }
    return -1;
  }

  static bool Soft(const RenderFrame& frame, const LightList& list, int caster, bool allowed) {
    const std::size_t index = list.lights[static_cast<std::size_t>(caster)];
    return allowed && frame.lights[index].shadows == LightItem::Shadows::kSoft;
  }

  void SetShadow(const ScenePass& pass, const LightList& list, int caster,
                 const RenderFrame& frame) {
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

  void SetLights(const ScenePass& pass, const LightList& list) {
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
  void SetFrameUniforms(const ScenePass& pass, const RenderFrame& frame,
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

  void DrawMesh(const ScenePass& pass, const DrawItem& item, GpuMesh& gpu) {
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
    const bool repeated = m.tiling.x > 1.001f || m.tiling.y > 1.001f;
    glUniform1f(pass.lodBias, repeated ? kRepeatedLodBias : 0.0f);
    const float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
    glUniform1f(pass.shininess, std::exp2(10.0f * smoothness + 1.0f));
    glUniform1f(pass.specularScale, smoothness * 0.5f);
    DrawRange(item, gpu);
  }

  // Draws `order` (indices into the frame's draws), each with its own lights, switching the
  // lit pass only where the number of lights or the spot cone changes. `eye`: where the view is
  // seen from (a mirror's reflection is seen from the mirrored camera).
  void DrawLit(const RenderFrame& frame, const std::vector<std::size_t>& order,
               const Matrix4x4& viewProjection, Vector3 eye, bool specular, bool softShadows) {
    const ScenePass* current = nullptr;
    for (std::size_t i : order) {
      const DrawItem& item = frame.draws[i];
      GpuMesh* gpu = Upload(item);
      if (!gpu) continue;
      if (item.material.mirror && reflectionReady) {
        DrawMirror(item, *gpu, viewProjection);
        current = nullptr;
        continue;
      }
      const LightList& list = lightLists[i];
      std::string error;
      const int caster = ShadowCaster(list);
      const int shadows = caster < 0 ? 0 : (Soft(frame, list, caster, softShadows) ? 2 : 1);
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
      if (caster >= 0) SetShadow(*pass, list, caster, frame);
      DrawMesh(*pass, item, *gpu);
      ++stats.draws;
      stats.lightsShaded += static_cast<std::size_t>(list.count);
      stats.mostLightsOnADraw = std::max(stats.mostLightsOnADraw, list.count);
    }
  }

  // The draw's triangles of its uploaded mesh (its index range, clamped to what the mesh holds).
  static void DrawRange(const DrawItem& item, const GpuMesh& gpu) {
    glBindVertexArray(gpu.vao);
    const std::size_t start = std::min<std::size_t>(item.indexStart, gpu.indexCount);
    const std::size_t count = std::min<std::size_t>(item.indexCount, gpu.indexCount - start);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(start * sizeof(std::uint32_t)));
  }

  // The depth of `order`'s draws, no colour: a software rasteriser tests depth before it
  // shades, so the lit pass after it shades only the nearest surface of each pixel. Measured on
  // the restroom at Low: 1.64 shaded fragments a pixel without it, 1.01 with it.
  void DrawDepth(const RenderFrame& frame, const std::vector<std::size_t>& order,
                 const Matrix4x4& viewProjection) {
    if (order.empty() || !depthOnly.Ready()) return;
    depthOnly.Use();
    glUniformMatrix4fv(depthOnly["uViewProjection"], 1, GL_FALSE, viewProjection.Data());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (std::size_t i : order) {
      const DrawItem& item = frame.draws[i];
      GpuMesh* gpu = Upload(item);
      if (!gpu) continue;
      glUniformMatrix4fv(depthOnly["uModel"], 1, GL_FALSE, item.model.Data());
      DrawRange(item, *gpu);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  // Whether a draw throws a shadow in this light's map.
  static bool CastsShadow(const DrawItem& item, const LightItem& light) {
    // Glass casts no shadow, nor does the lamp's own fitting: a glowing bulb or anything
    // around the light would otherwise hide the whole room from it.
    if (item.material.transparent || item.material.emissionIntensity > 0.0f || item.animated) {
      return false;
    }
    const float distance = DistanceToBounds(light.position, WorldBounds(item));
    return distance > 0.0f && distance < light.range;
  }

  // A fingerprint of what a light's map shows: the light and every caster's mesh and pose.
  static std::uint64_t ShadowContent(const RenderFrame& frame, const LightItem& light) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the values' bytes
    auto mix = [&](const void* data, std::size_t size) {
      const auto* p = static_cast<const unsigned char*>(data);
      for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(&light.position, sizeof light.position);
    mix(&light.range, sizeof light.range);
    for (const DrawItem& item : frame.draws) {
      if (!CastsShadow(item, light)) continue;
      mix(&item.meshId, sizeof item.meshId);
      mix(&item.revision, sizeof item.revision);
      mix(&item.indexStart, sizeof item.indexStart);
      mix(&item.indexCount, sizeof item.indexCount);
      mix(item.model.Data(), 16 * sizeof(float));
    }
    return h == 0 ? 1 : h;
  }

  GLuint MakeCube(int size) {
    GLuint cube = 0;
    glGenTextures(1, &cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // Cleared to 1 (the light's full range), filled with the distance of what faces the light.
    std::vector<float> far(static_cast<std::size_t>(size) * size, 1.0f);
    for (int face = 0; face < 6; ++face) {
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_R32F, size, size, 0, GL_RED,
                   GL_FLOAT, far.data());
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
  void RenderShadowMaps(const RenderFrame& frame, const QualityProfile& quality) {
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

  // Darkens the floor under props and characters; drawn over the opaque scene, depth tested
  // but not written, pulled towards the camera so it never fights the floor.
  void DrawContactShadows(const RenderFrame& frame, const Matrix4x4& viewProjection) {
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

  // The glass of a mirror: the reflection drawn this frame, where the glass lies on screen.
  void DrawMirror(const DrawItem& item, GpuMesh& gpu, const Matrix4x4& viewProjection) {
    mirror.Use();
    glUniformMatrix4fv(mirror["uModel"], 1, GL_FALSE, item.model.Data());
    glUniformMatrix4fv(mirror["uViewProjection"], 1, GL_FALSE, viewProjection.Data());
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix3fv(mirror["uNormalMatrix"], 1, GL_FALSE, normal);
    const Vector3 tint = ToLinear(item.material.color);
    glUniform4f(mirror["uColor"], tint.x, tint.y, tint.z, 1.0f);
    // A little of the glass' own glow: a mirror is never quite as dark as what it shows.
    const Vector3 glow =
        ToLinear(item.material.emission) * (item.material.emissionIntensity * 0.1f);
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
  bool RenderReflection(const RenderFrame& frame, const Matrix4x4& view,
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
    glBindFramebuffer(GL_FRAMEBUFFER, reflection.framebuffer);
    glViewport(0, 0, rw, rh);
    const Vector3 bg = ToLinear(frame.camera.background);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const std::size_t before = stats.draws;
    DrawLit(frame, reflectedOrder, mirroredViewProjection, mirroredEye, quality.specular,
            quality.softShadows);
    stats.reflectedDraws = stats.draws - before;
    stats.draws = before;
    return true;
  }

  void DrawScene(const RenderFrame& frame, const Matrix4x4& viewProjection,
                 const QualityProfile& quality) {
    opaqueOrder.clear();
    transparentOrder.clear();
    drawDistance.resize(frame.draws.size());
    const Vector3 eye = frame.camera.position;
    for (std::size_t i = 0; i < frame.draws.size(); ++i) {
      const Bounds bounds = WorldBounds(frame.draws[i]);
      // What cannot be on screen is not handed to the driver at all.
      if (frame.draws[i].mesh && !InView(viewProjection, bounds)) continue;
      // A broken transform (NaN) goes last.
      drawDistance[i] = SortKey(DistanceToBounds(eye, bounds));
      (frame.draws[i].material.transparent ? transparentOrder : opaqueOrder).push_back(i);
    }
    // Opaque draws nearest first: what they hide then fails the depth test before it is shaded,
    // which a software rasteriser checks ahead of the shader. The order does not change the
    // picture. Ties keep the frame's order, as std::stable_sort would, without its scratch
    // buffer (a heap allocation every frame).
    std::sort(opaqueOrder.begin(), opaqueOrder.end(), [&](std::size_t a, std::size_t b) {
      return drawDistance[a] < drawDistance[b] || (drawDistance[a] == drawDistance[b] && a < b);
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawDepth(frame, opaqueOrder, viewProjection);
    DrawLit(frame, opaqueOrder, viewProjection, eye, quality.specular, quality.softShadows);
    DrawContactShadows(frame, viewProjection);

    // See-through surfaces last, farthest first, blended over what is behind them.
    SortFarthestFirst(frame, transparentOrder);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawLit(frame, transparentOrder, viewProjection, eye, quality.specular, quality.softShadows);
  }

  // Before the frame's first draw: a software driver finishes every queued draw before it
  // changes a buffer they read, and starts its tiles over after. So the frame's streamed data
  // (particles, UI quads) goes up first, once.
  void UploadParticles(const RenderFrame& frame, const Matrix4x4& view) {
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

  void DrawParticles(const Matrix4x4& view, const Matrix4x4& projection) {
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

  void AddQuads(const std::vector<ScreenQuad>& quads) {
    for (const ScreenQuad& q : quads) {
      // A clear quad (a fade at rest, a hidden panel) would only be discarded pixel by pixel,
      // over the whole screen for a fade.
      if (q.color.a <= kInvisibleAlpha) continue;
      const bool picture = q.textureId != 0 && q.texture;
      // A solid quad is the atlas' white, whatever coordinates it came with.
      const bool solid = !picture && !q.text;
      const float u0 = solid ? whiteU : q.u0, u1 = solid ? whiteU : q.u1;
      const float v0 = solid ? whiteV : q.v0, v1 = solid ? whiteV : q.v1;
      const std::uint64_t id = picture ? q.textureId : 0;
      if (uiRuns.empty() || uiRuns.back().textureId != id) {
        uiRuns.push_back({uiVertices.size(), 0, id, picture ? q.texture : nullptr});
      }
      const Color c = q.color;
      const auto& p = q.corners;
      const UiVertex a{p[0].x, p[0].y, u0, v0, c.r, c.g, c.b, c.a};
      const UiVertex b{p[1].x, p[1].y, u1, v0, c.r, c.g, c.b, c.a};
      const UiVertex d{p[2].x, p[2].y, u1, v1, c.r, c.g, c.b, c.a};
      const UiVertex e{p[3].x, p[3].y, u0, v1, c.r, c.g, c.b, c.a};
      uiVertices.insert(uiVertices.end(), {a, b, d, a, d, e});
      uiRuns.back().count += 6;
    }
  }

  // Every quad of the frame, the world batches' and then the screen's, in one buffer upload;
  // `uiBatches` keeps each batch's runs (the screen's last).
  void UploadQuads(const RenderFrame& frame) {
    uiVertices.clear();
    uiRuns.clear();
    uiBatches.clear();
    auto add = [&](const std::vector<ScreenQuad>& quads) {
      const std::size_t first = uiRuns.size();
      // A batch's runs are its own, even where the last one's picture goes on.
      uiRuns.push_back({uiVertices.size(), 0, 0, nullptr});
      AddQuads(quads);
      uiBatches.push_back({first, uiRuns.size()});
    };
    for (const WorldQuadBatch& batch : frame.worldUi) add(batch.quads);
    add(frame.screenUi);
    if (uiVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                 uiVertices.data(), GL_STREAM_DRAW);
  }

  // A draw per run of a batch's quads that share a picture: text and solid quads through the
  // atlas' program, pictures through their own (built when the first one shows).
  void DrawQuads(std::size_t batch, const Matrix4x4& transform, bool linearOut) {
    const auto [begin, end] = uiBatches[batch];
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindVertexArray(uiVao);
    const Program* current = nullptr;
    for (std::size_t r = begin; r < end; ++r) {
      const UiRun& run = uiRuns[r];
      if (run.count == 0) continue;
      Program& program = run.textureId ? uiPicture : ui;
      if (&program != current) {
        if (!program.Ready()) continue;
        current = &program;
        program.Use();
        glUniformMatrix4fv(program["uTransform"], 1, GL_FALSE, transform.Data());
        glUniform1i(program["uLinearOut"], linearOut ? 1 : 0);
        glUniform1i(program["uAtlas"], 0);
        glUniform1i(program["uImage"], 1);
      }
      if (run.textureId) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, TextureFor(run.textureId, run.texture));
        glActiveTexture(GL_TEXTURE0);
      }
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.start), static_cast<GLsizei>(run.count));
    }
  }

  void FullScreen(Program& program) {
    program.Use();
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // Bright parts at a quarter of the width and height, blurred; returns the texture holding the
  // result. A glow is soft anyway, and a sixteenth of the pixels is what a software rasteriser
  // can afford to blur several times.
  GLuint Bloom(GLuint source, int width, int height, int passes) {
    const int w = std::max(1, width / 4), h = std::max(1, height / 4);
    bloomA.Ensure(w, h, 0, false);
    bloomB.Ensure(w, h, 0, false);
    glViewport(0, 0, w, h);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    bright.Use();
    glUniform1i(bright["uSource"], 0);
    FullScreen(bright);
    blur.Use();
    glUniform1i(blur["uSource"], 0);
    for (int pass = 0; pass < std::max(passes, 1); ++pass) {
      const float spread = 1.0f + static_cast<float>(pass);
      glBindFramebuffer(GL_FRAMEBUFFER, bloomB.framebuffer);
      glBindTexture(GL_TEXTURE_2D, bloomA.texture);
      glUniform2f(blur["uStep"], spread / static_cast<float>(w), 0.0f);
      FullScreen(blur);
      glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
      glBindTexture(GL_TEXTURE_2D, bloomB.texture);
      glUniform2f(blur["uStep"], 0.0f, spread / static_cast<float>(h));
      FullScreen(blur);
    }
    return bloomA.texture;
  }

  // Bloom added, tone mapped, vignetted and encoded for display, into the back buffer.
  void Composite(const CameraItem& cam, GLuint sceneTexture, GLuint bloomTexture, int width,
                 int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    composite.Use();
    glUniform1i(composite["uScene"], 0);
    glUniform1i(composite["uBloom"], 1);
    glUniform1f(composite["uBloomStrength"], cam.bloomIntensity);
    glUniform1f(composite["uVignette"], cam.vignetteIntensity);
    glUniform1f(composite["uExposure"], std::exp2(cam.exposure));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    FullScreen(composite);
  }

  // The 8-bit target already holds display (sRGB) values, so the picture is its bytes, scaled.
  // Sampled with sRGB decoding skipped, a one-texture shader moves them unchanged, and Mesa's
  // software rasteriser runs that on its fast path: at 1:1 a tenth of a millisecond where a
  // blit or a shader that decodes and encodes again takes several. Scaled up twice to
  // 1280 x 720 it costs about 8 ms filtered; a blit about 11. `sharp`: the sharp filter
  // (kSharpUpscaleFragment), at about the filtered cost.
  void CopyToScreen(const Target& scene, int width, int height, bool sharp) {
    Program& program = sharp ? sharpUpscale : copy;
    const bool shader = skipDecode && program.Ready();
    if (!shader) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!shader) return;
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    program.Use();
    glUniform1i(program["uSource"], 0);
    if (sharp) {
      glUniform2f(program["uSourceSize"], static_cast<float>(scene.width),
                  static_cast<float>(scene.height));
      // At twice the size each screen pixel takes a fifth of the neighbour's colour at an edge:
      // the steps soften, the picture stays crisp.
      glUniform1f(program["uEdge"], 0.4f);
    }
    FullScreen(program);
  }

  void Render(const RenderFrame& frame, int width, int height, const QualityProfile& quality) {
    ++frameNumber;
    stats = {};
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
    glBindFramebuffer(GL_FRAMEBUFFER, hdr.framebuffer);
    glViewport(0, 0, sw, sh);
    const Vector3 bg = ToLinear(cam.background);
    glClearColor(bg.x, bg.y, bg.z, 1.0f);
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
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
};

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
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL's first row is the bottom one: swap the rows whole (byte by byte, a debug build
  // took a second for a few pictures).
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> row(stride);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* top = rows.data() + static_cast<std::size_t>(y) * stride;
    std::uint8_t* bottom = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    std::memcpy(row.data(), top, stride);
    std::memcpy(top, bottom, stride);
    std::memcpy(bottom, row.data(), stride);
  }
  return rows;
}

const RenderStats& Renderer::Stats() const {
  return _impl->stats;
}

std::size_t Renderer::CachedMeshCount() const {
  return _impl->meshes.size();
}

}  // namespace engine::desktop
