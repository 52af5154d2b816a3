/*
 * Replays one prepared frame through the engine's own shaders, with its whole state worked out
 * ahead. Create picks the quality level and the view matrix, then Prepare turns the visible meshes
 * into sorted LitDraw records and PrepareUi packs the UI quads into one vertex buffer. Draw runs
 * the passes over them: depth, opaque, contact shadows, see-through, world UI, then bloom and
 * composite or a plain copy to the window, and last the screen UI. The passes hand GL state to one
 * another, so their order and the state each restores matter. Impl owns the GL objects and needs
 * the context current until it is destroyed.
 */
#include "bench/desktop/reference_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/desktop/reference_meshes.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/gl_shaders.h"
#include "engine/desktop/light_assignment.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/shading_math.h"
#include "engine/desktop/view_culling.h"
#include "engine/geometry/mesh.h"

namespace bench_desktop {

using namespace engine;
using namespace engine::desktop;

namespace {

// A colour target, optionally with depth, that can be read as a texture.
struct Target {
  GLuint framebuffer = 0, texture = 0, depth = 0;
  int width = 0, height = 0;
  // Meant for one call per Target, as it overwrites the names without deleting old ones. It leaves
  // the new framebuffer bound.
  void Make(int w, int h, GLenum format, bool withDepth) {
    width = w, height = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    texture = AttachColorTexture(w, h, format);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  // Does not reset the names, so it belongs in the owner's destructor. A target that was not made
  // has zeros and is skipped.
  void Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
};

// One linked variant of the scene shader with its uniform locations. They have no defaults: Lit
// fills in each of them before the record is stored.
struct LitProgram {
  GLuint id = 0;
  GLint model, viewProjection, normalMatrix, camera, sky, ground, color, emission, texture,
      hasTexture, tiling, shininess, specularScale, lightPosition, lightDirection, lightColor,
      lightParams, shadow, shadowLight, shadowPosition, shadowSoftness;
};

// One lit draw with everything it sets, worked out once.
struct LitDraw {
  GLuint vao = 0;
  GLsizei count = 0;
  // In indices; the draw calls turn it into bytes.
  std::size_t start = 0;
  // Points into Impl::lit. A std::map does not move its elements when others are added, so it
  // stays valid while Prepare links more variants.
  const LitProgram* program = nullptr;
  float model[16], normal[9], color[4], emission[3];
  GLuint texture = 0;
  float tiling[2], shininess, specularScale;
  int lights = 0;
  // Light k takes elements from k * 4 or k * 3 on, so the light list of a draw must not be longer
  // than kMaxLightsPerDraw.
  float position[kMaxLightsPerDraw * 4], direction[kMaxLightsPerDraw * 3];
  float lightColor[kMaxLightsPerDraw * 3], params[kMaxLightsPerDraw * 3];
  // An index into this draw's own lights, not the frame's; -1 when none of them has a cube map.
  int shadowLight = -1;
  GLuint shadowCube = 0;
  // Set only along with shadowCube, and read only when that is not 0.
  float shadowPosition[4];
  bool transparent = false;
  float distance = 0;  // from the camera to the bounds
};

// Eight packed floats, 32 bytes. PrepareUi spells out the offsets 0, 8 and 16, so a change here
// must be made there as well.
struct UiVertex {
  float x, y, u, v, r, g, b, a;
};

// A stretch of the shared UI vertex buffer under one transform. Its runs lie back to back from
// first on, so a run needs a count but no start.
struct UiBatch {
  float transform[16];
  bool linearOut = false;
  GLint first = 0;
  // Picture 0 stands for the font atlas.
  std::vector<std::pair<GLsizei, GLuint>> runs;  // vertices and picture
};

}  // namespace

// Create sets quality and viewProjection before it calls Prepare, which reads both; PrepareUi
// reads viewProjection too.
struct ReferenceRenderer::Impl {
  QualityProfile quality;
  bool postProcess = false;
  float bloomStrength = 0, vignette = 0, exposure = 1;
  // Linear, like the sky and ground colours: Prepare converts them once, and the shading works on
  // linear values.
  Vector3 background;
  Matrix4x4 viewProjection;
  Vector3 eye, sky, ground;
  // Keyed by the block of defines, so equal settings share one program.
  std::map<std::string, LitProgram> lit;
  GLuint uiProgram = 0, uiPictureProgram = 0, copyProgram = 0, brightProgram = 0, blurProgram = 0,
         compositeProgram = 0, blobProgram = 0, depthProgram = 0;
  // The destructor frees what these hold. The named vertex arrays and the atlas below are in them
  // as well, so they must not be deleted a second time.
  std::vector<GLuint> buffers, vaos, textures;
  std::vector<LitDraw> draws;
  std::vector<ContactShadowItem> blobs;
  GLuint blobVao = 0, emptyVao = 0, uiVao = 0, atlas = 0;
  // Texture coordinates of the atlas's white spot, which let a plain rectangle go through the text
  // shader.
  float whiteU = 0, whiteV = 0;
  std::vector<UiBatch> worldUi;
  UiBatch screenUi;
  Target scene, bloomA, bloomB;
  int sceneWidth = 0, sceneHeight = 0;

  ~Impl() {
    for (auto& [name, program] : lit) glDeleteProgram(program.id);
    for (GLuint p : {uiProgram, uiPictureProgram, copyProgram, brightProgram, blurProgram,
                     compositeProgram, blobProgram, depthProgram}) {
      if (p) glDeleteProgram(p);
    }
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    glDeleteVertexArrays(static_cast<GLsizei>(vaos.size()), vaos.data());
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    scene.Release();
    bloomA.Release();
    bloomB.Release();
  }

  // Returns the scene program for a set of features, linking it on first use. Two lights, one a
  // spot, with specular and a soft shadow ask for LIGHT_COUNT 2, SPOTS 1, SPECULAR 1 and SHADOWS
  // 2. Null, with the reason in error, when it does not link; a failure is not remembered.
  const LitProgram* Lit(int lights, bool spots, bool specular, int shadows, std::string* error) {
    const std::string defines = "#version 330 core\n#define LIGHT_COUNT " + std::to_string(lights) +
                                "\n#define SPOTS " + (spots ? "1" : "0") + "\n#define SPECULAR " +
                                (specular ? "1" : "0") + "\n#define SHADOWS " +
                                std::to_string(shadows) + "\n";
    auto found = lit.find(defines);
    if (found != lit.end()) return &found->second;
    LitProgram p;
    p.id = LinkProgram(shaders::kSceneVertex, (defines + shaders::kSceneFragment).c_str(), error);
    if (!p.id) return nullptr;
    // A uniform the variant does not use comes back as -1, which later glUniform calls ignore.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel"), p.viewProjection = at("uViewProjection");
    p.normalMatrix = at("uNormalMatrix"), p.camera = at("uCameraPosition");
    p.sky = at("uAmbientSky"), p.ground = at("uAmbientGround"), p.color = at("uColor");
    p.emission = at("uEmission"), p.texture = at("uTexture"), p.hasTexture = at("uHasTexture");
    p.tiling = at("uTiling"), p.shininess = at("uShininess");
    p.specularScale = at("uSpecularScale"), p.lightPosition = at("uLightPosition[0]");
    p.lightDirection = at("uLightDirection[0]"), p.lightColor = at("uLightColor[0]");
    p.lightParams = at("uLightParams[0]"), p.shadow = at("uShadow");
    p.shadowLight = at("uShadowLight"), p.shadowPosition = at("uShadowLightPosition");
    p.shadowSoftness = at("uShadowSoftness");
    return &lit.emplace(defines, p).first->second;
  }

  // The sRGB format makes the GPU decode to linear on sampling, to match the colours ToLinear has
  // converted. The name joins textures at once, so the destructor frees it.
  GLuint Texture(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    textures.push_back(id);
    glBindTexture(GL_TEXTURE_2D, id);
    UploadMipmapped(GL_SRGB8_ALPHA8, image.width, image.height, 4, true, image.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Tiling scales the coordinates past 1, so the picture has to repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
  }

  GLuint MeshVao(const Mesh& mesh) {
    const bench_desktop::MeshBuffers made = bench_desktop::UploadMesh(mesh);
    vaos.push_back(made.vao);
    buffers.insert(buffers.end(), {made.vbo, made.ebo});
    return made.vao;
  }

  // Which lights get a cube map: the shadowed ones nearest the camera, as many as the level has.
  std::vector<GLuint> ShadowCubes(const RenderFrame& frame) {
    // Directional lights are left out: a cube map surrounds a position, and the shader gets 1 /
    // range for it.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < frame.lights.size(); ++i) {
      const LightItem& l = frame.lights[i];
      if (l.shadows != LightItem::Shadows::kNone && l.kind != LightKind::kDirectional &&
          l.intensity > 0.0f && l.range > 0.05f) {
        candidates.push_back(i);
      }
    }
    // Distance to the edge of the light's reach, not to its centre: a light 10 away with range 8
    // scores 2 and goes before one 5 away with range 1, which scores 4.
    auto reach = [&](std::size_t i) {
      return Vector3::Distance(frame.lights[i].position, eye) - frame.lights[i].range;
    };
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](std::size_t a, std::size_t b) { return reach(a) < reach(b); });
    // One entry for each light of the frame, under the same index, with 0 for no map.
    std::vector<GLuint> cubes(frame.lights.size(), 0);
    const int size = quality.shadowMapSize;
    // The faces are filled with 1.0 and no pass draws into them, so a draw pays for the shadow
    // lookups but reads the same value everywhere.
    std::vector<float> far(static_cast<std::size_t>(size) * size, 1.0f);
    for (int slot = 0;
         slot < std::min<int>(quality.shadowMaps, static_cast<int>(candidates.size())); ++slot) {
      GLuint cube = 0;
      glGenTextures(1, &cube);
      textures.push_back(cube);
      glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
      for (int face = 0; face < 6; ++face) {
        // The six face targets are consecutive GL constants starting at positive X.
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_R32F, size, size, 0, GL_RED,
                     GL_FLOAT, far.data());
      }
      // There is one mip level, so a mipmapped filter would leave the cube incomplete.
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      cubes[candidates[static_cast<std::size_t>(slot)]] = cube;
    }
    return cubes;
  }

  // Turns the frame's meshes into the sorted draw list. Returns false as soon as a shader variant
  // fails to link.
  bool Prepare(const RenderFrame& frame, std::string* error) {
    const CameraItem& cam = frame.camera;
    postProcess = cam.postProcess;
    bloomStrength = cam.bloomIntensity;
    vignette = cam.vignetteIntensity;
    // Exposure is given in stops: 1 doubles the light, 0 leaves it and -1 halves it.
    exposure = std::exp2(cam.exposure);
    background = ToLinear(cam.background);
    // Must come before ShadowCubes, which ranks the lights by their distance to eye.
    eye = cam.position;
    sky = ToLinear(frame.ambientSky) * frame.ambientIntensity;
    ground = ToLinear(frame.ambientGround) * frame.ambientIntensity;
    std::vector<LightList> lists;
    // The lists run parallel to frame.draws and not to the draws kept here, so the loop below
    // indexes them with i even after it has skipped some.
    AssignLights(frame, std::min(quality.maxLights, Renderer::kMaxLights), lists);
    const std::vector<GLuint> cubes = ShadowCubes(frame);
    std::map<const Mesh*, GLuint> meshVaos;
    std::map<std::uint64_t, GLuint> pictures;
    for (std::size_t i = 0; i < frame.draws.size(); ++i) {
      const DrawItem& item = frame.draws[i];
      if (!item.mesh || item.mesh->Indices().empty()) continue;
      const Bounds bounds = WorldBounds(item);
      if (!InView(viewProjection, bounds)) continue;
      LitDraw d;
      d.distance = DistanceToBounds(eye, bounds);
      // emplace leaves an existing entry alone, so a mesh used by several draws is uploaded once.
      auto [vao, added] = meshVaos.emplace(item.mesh, 0);
      if (added) vao->second = MeshVao(*item.mesh);
      d.vao = vao->second;
      const std::size_t total = item.mesh->Indices().size();
      // Keeps the range inside the mesh. With 36 indices, start 30 and count 12 become 30 and 6,
      // while start 40 becomes 36 with count 0.
      d.start = std::min(item.indexStart, total);
      d.count = static_cast<GLsizei>(std::min(item.indexCount, total - d.start));
      const LightList& list = lists[i];
      // The first light in the list that has a cube map casts the draw's shadow; a draw has one at
      // most.
      int caster = -1;
      for (int k = 0; k < list.count && caster < 0; ++k) {
        if (cubes[list.lights[static_cast<std::size_t>(k)]]) caster = k;
      }
      int shadows = 0;
      if (caster >= 0) {
        const LightItem& l = frame.lights[list.lights[static_cast<std::size_t>(caster)]];
        // 2 needs both the level and the light to allow soft shadows; either one missing gives 1,
        // the hard kind. It is part of the variant's key.
        shadows = quality.softShadows && l.shadows == LightItem::Shadows::kSoft ? 2 : 1;
        d.shadowLight = caster;
        d.shadowCube = cubes[list.lights[static_cast<std::size_t>(caster)]];
        const float position[4] = {l.position.x, l.position.y, l.position.z, 1.0f / l.range};
        std::copy(position, position + 4, d.shadowPosition);
      }
      d.program = Lit(list.count, list.anySpot, quality.specular, shadows, error);
      if (!d.program) return false;
      std::copy(item.model.Data(), item.model.Data() + 16, d.model);
      NormalMatrix(item.model, d.normal);
      const SurfaceMaterial& m = item.material;
      const Vector3 c = ToLinear(m.color), e = ToLinear(m.emission) * m.emissionIntensity;
      // An opaque material gets alpha 1 whatever its colour says.
      const float color[4] = {c.x, c.y, c.z, m.transparent ? m.color.a : 1.0f};
      std::copy(color, color + 4, d.color);
      d.emission[0] = e.x, d.emission[1] = e.y, d.emission[2] = e.z;
      // Without usable pixels the texture stays 0, which DrawLit passes on as uHasTexture 0.
      if (m.textureId && m.texture && !m.texture->rgba.empty()) {
        auto [picture, fresh] = pictures.emplace(m.textureId, 0);
        if (fresh) picture->second = Texture(*m.texture);
        d.texture = picture->second;
      }
      d.tiling[0] = m.tiling.x, d.tiling[1] = m.tiling.y;
      const float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
      // The exponent grows by powers of two: smoothness 0 gives 2, 0.5 gives 64 and 1 gives 2048.
      d.shininess = std::exp2(10.0f * smoothness + 1.0f);
      d.specularScale = smoothness * 0.5f;
      d.lights = list.count;
      for (int k = 0; k < list.count; ++k) {
        const LightItem& l = frame.lights[list.lights[static_cast<std::size_t>(k)]];
        const Vector3 dir = l.direction.Normalized();
        const Vector3 lc = ToLinear(l.color) * l.intensity;
        const bool directional = l.kind == LightKind::kDirectional;
        const bool spot = l.kind == LightKind::kSpot;
        // The fourth component tells the two cases apart: 0 with a direction towards the light, 1
        // with a real position.
        const Vector3 p = directional ? -dir : l.position;
        // The whole cone angle, in radians. At 90 degrees the outer edge is cos 45 = 0.707 and the
        // inner one, at 0.4 of the angle, cos 36 = 0.809.
        const float angle = std::clamp(l.spotAngle, 1.0f, 179.0f) * Mathf::Deg2Rad;
        // Laid out as position (4), direction (3), colour (3) and parameters (3), then cut up by
        // the copies below. Lights that are not spots get -3 and -2, below any cosine and still in
        // rising order. A directional light has an inverse range of 0, so distance does not count
        // for it.
        const float values[13] = {p.x,
                                  p.y,
                                  p.z,
                                  directional ? 0.0f : 1.0f,
                                  dir.x,
                                  dir.y,
                                  dir.z,
                                  lc.x,
                                  lc.y,
                                  lc.z,
                                  directional ? 0.0f : 1.0f / std::max(l.range, 0.01f),
                                  spot ? std::cos(angle * 0.5f) : -3.0f,
                                  spot ? std::cos(angle * 0.4f) : -2.0f};
        std::copy(values, values + 4, d.position + k * 4);
        std::copy(values + 4, values + 7, d.direction + k * 3);
        std::copy(values + 7, values + 10, d.lightColor + k * 3);
        std::copy(values + 10, values + 13, d.params + k * 3);
      }
      d.transparent = m.transparent;
      draws.push_back(d);
    }
    // Opaque first, nearest first; then the see-through ones farthest first.
    std::stable_sort(draws.begin(), draws.end(), [&](const LitDraw& a, const LitDraw& b) {
      // When the two differ, a comes first exactly if b is the see-through one.
      if (a.transparent != b.transparent) return b.transparent;
      if (!a.transparent) return a.distance < b.distance;
      // See-through draws are compared by their model's origin, the translation in elements 12 to
      // 14, and not by the bounds distance the opaque ones use.
      auto distance = [&](const LitDraw& d) {
        return Vector3::Distance({d.model[12], d.model[13], d.model[14]}, eye);
      };
      return distance(a) > distance(b);
    });
    blobs = frame.contactShadows;
    return true;
  }

  // Appends the quads to the shared vertices and records them as runs of one texture. The quads
  // keep their order, since later ones are painted over earlier ones: three text quads, a picture
  // and one more text quad make runs of 18, 6 and 6 vertices.
  void AddQuads(const std::vector<ScreenQuad>& quads, std::vector<UiVertex>& vertices,
                UiBatch& batch, std::map<std::uint64_t, GLuint>& pictures) {
    batch.first = static_cast<GLint>(vertices.size());
    for (const ScreenQuad& q : quads) {
      if (q.color.a <= 0.002f) continue;  // discarded by the shader everywhere
      const bool picture = q.textureId != 0 && q.texture;
      GLuint texture = 0;
      if (picture) {
        auto [found, fresh] = pictures.emplace(q.textureId, 0);
        if (fresh) found->second = Texture(*q.texture);
        texture = found->second;
      }
      // Text uses its glyph's coordinates and a picture its own. A plain rectangle puts all four
      // corners on the white texel, so it can join a run of text.
      const bool solid = !picture && !q.text;
      const float u0 = solid ? whiteU : q.u0, u1 = solid ? whiteU : q.u1;
      const float v0 = solid ? whiteV : q.v0, v1 = solid ? whiteV : q.v1;
      if (batch.runs.empty() || batch.runs.back().second != texture)
        batch.runs.push_back({0, texture});
      const Color c = q.color;
      const auto& p = q.corners;
      const UiVertex a{p[0].x, p[0].y, u0, v0, c.r, c.g, c.b, c.a};
      const UiVertex b{p[1].x, p[1].y, u1, v0, c.r, c.g, c.b, c.a};
      const UiVertex d{p[2].x, p[2].y, u1, v1, c.r, c.g, c.b, c.a};
      const UiVertex e{p[3].x, p[3].y, u0, v1, c.r, c.g, c.b, c.a};
      // Two triangles that share the diagonal from the first corner to the third.
      vertices.insert(vertices.end(), {a, b, d, a, d, e});
      batch.runs.back().first += 6;
    }
  }

  // Builds the UI programs, the atlas and the vertex arrays. It needs viewProjection, and the
  // window's size for the screen layer. False, with error filled by the failing call, stops
  // Create.
  bool PrepareUi(const RenderFrame& frame, int width, int height, std::string* error) {
    uiProgram = LinkProgram(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!uiProgram) return false;
    uiPictureProgram = LinkProgram(shaders::kUiVertex, shaders::kUiPictureFragment, error);
    if (!uiPictureProgram) return false;
    auto fonts = FontAtlas::Build("", 48, error);
    if (!fonts) return false;
    // Must be known before AddQuads, which writes these into the vertices.
    whiteU = fonts->WhiteU();
    whiteV = fonts->WhiteV();
    glGenTextures(1, &atlas);
    textures.push_back(atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    UploadMipmapped(GL_R8, fonts->Width(), fonts->Height(), 1, false, fonts->Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    std::vector<UiVertex> vertices;
    // Separate from the map in Prepare, so a picture used on a mesh and in the UI has two
    // textures.
    std::map<std::uint64_t, GLuint> pictures;
    for (const WorldQuadBatch& batch : frame.worldUi) {
      UiBatch& out = worldUi.emplace_back();
      // The model matrix is folded in here, as the camera does not move after Create.
      const Matrix4x4 transform = viewProjection * batch.model;
      std::copy(transform.Data(), transform.Data() + 16, out.transform);
      // World UI is blended into the scene target, which holds linear light or encodes on write.
      // The screen layer keeps false, as it goes to the window with that encoding switched off.
      out.linearOut = true;
      AddQuads(batch.quads, vertices, out, pictures);
    }
    const Matrix4x4 pixels =
        Matrix4x4::OrthographicPixels(static_cast<float>(width), static_cast<float>(height));
    std::copy(pixels.Data(), pixels.Data() + 16, screenUi.transform);
    // The layers share one vertex buffer, so the upload has to wait until the last of them is
    // added.
    AddQuads(frame.screenUi, vertices, screenUi, pictures);
    GLuint vbo = 0;
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &vbo);
    vaos.push_back(uiVao);
    buffers.push_back(vbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Position, texture coordinate and colour, matching UiVertex.
    const GLint sizes[3] = {2, 2, 4};
    const std::size_t offsets[3] = {0, 8, 16};
    for (GLuint a = 0; a < 3; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsets[a]));
    }
    // A unit square around the origin as two triangles, used for each contact shadow; centre and
    // size arrive as uniforms.
    static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                                         -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
    GLuint corners = 0;
    glGenVertexArrays(1, &blobVao);
    glGenBuffers(1, &corners);
    vaos.push_back(blobVao);
    buffers.push_back(corners);
    glBindVertexArray(blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    // Has no attributes; it is there because the core profile wants a vertex array bound even for
    // FullScreen.
    glGenVertexArrays(1, &emptyVao);
    vaos.push_back(emptyVao);
    glBindVertexArray(0);
    return true;
  }

  // Draws one batch in the order of its runs. Blending and depth state are the caller's business.
  void DrawUi(const UiBatch& batch) {
    if (batch.runs.empty()) return;
    // Uniforms belong to a program, so both get them before the runs start switching. A name one
    // of them lacks gives -1 and is ignored.
    for (GLuint program : {uiProgram, uiPictureProgram}) {
      glUseProgram(program);
      glUniformMatrix4fv(glGetUniformLocation(program, "uTransform"), 1, GL_FALSE, batch.transform);
      glUniform1i(glGetUniformLocation(program, "uLinearOut"), batch.linearOut ? 1 : 0);
      glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
      glUniform1i(glGetUniformLocation(program, "uImage"), 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glBindVertexArray(uiVao);
    GLint first = batch.first;
    for (const auto& [count, texture] : batch.runs) {
      glUseProgram(texture ? uiPictureProgram : uiProgram);
      if (texture) {
        // Pictures go to unit 1, so the atlas stays bound on unit 0 from one text run to the next.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(GL_TEXTURE0);
      }
      glDrawArrays(GL_TRIANGLES, first, count);
      // Moves on to the next run, which starts where this one ends.
      first += count;
    }
  }

  // Draws one half of the sorted list, opaque or see-through; skipping the other half keeps the
  // order.
  void DrawLit(bool transparent) {
    const LitProgram* current = nullptr;
    for (const LitDraw& d : draws) {
      if (d.transparent != transparent) continue;
      const LitProgram& p = *d.program;
      // The values that are the same for the whole frame are sent when the program changes. They
      // last until then, as a program keeps its uniforms.
      if (&p != current) {
        current = &p;
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.Data());
        glUniform3f(p.camera, eye.x, eye.y, eye.z);
        glUniform3f(p.sky, sky.x, sky.y, sky.z);
        glUniform3f(p.ground, ground.x, ground.y, ground.z);
        glUniform1i(p.texture, 0);
        // The cube sampler must not share unit 0 with the 2D one: GL rejects a draw whose samplers
        // of different types point at the same unit.
        if (p.shadow >= 0) glUniform1i(p.shadow, 1);
      }
      if (d.lights > 0) {
        glUniform4fv(p.lightPosition, d.lights, d.position);
        glUniform3fv(p.lightDirection, d.lights, d.direction);
        glUniform3fv(p.lightColor, d.lights, d.lightColor);
        glUniform3fv(p.lightParams, d.lights, d.params);
      }
      // A nonzero cube goes with a SHADOWS variant, so these uniforms exist in it. Unit 0 is made
      // active again for the surface texture below.
      if (d.shadowCube) {
        glUniform1i(p.shadowLight, d.shadowLight);
        glUniform4fv(p.shadowPosition, 1, d.shadowPosition);
        glUniform1f(p.shadowSoftness, 0.012f);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_CUBE_MAP, d.shadowCube);
        glActiveTexture(GL_TEXTURE0);
      }
      glUniformMatrix4fv(p.model, 1, GL_FALSE, d.model);
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, d.normal);
      glUniform4fv(p.color, 1, d.color);
      glUniform3fv(p.emission, 1, d.emission);
      // Texture 0 unbinds the last draw's picture, and the flag tells the shader that there is
      // none.
      glUniform1i(p.hasTexture, d.texture ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, d.texture);
      glUniform2fv(p.tiling, 1, d.tiling);
      glUniform1f(p.shininess, d.shininess);
      glUniform1f(p.specularScale, d.specularScale);
      glBindVertexArray(d.vao);
      glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(d.start * sizeof(std::uint32_t)));
    }
  }

  // The opaque draws' depth first, no colour, as the renderer does.
  void DrawDepth() {
    // Fills the depth buffer so that DrawLit can skip shading what ends up hidden. It uses the
    // same matrices and index ranges as the lit pass.
    glUseProgram(depthProgram);
    glUniformMatrix4fv(glGetUniformLocation(depthProgram, "uViewProjection"), 1, GL_FALSE,
                       viewProjection.Data());
    const GLint model = glGetUniformLocation(depthProgram, "uModel");
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const LitDraw& d : draws) {
      if (d.transparent) continue;
      glUniformMatrix4fv(model, 1, GL_FALSE, d.model);
      glBindVertexArray(d.vao);
      glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(d.start * sizeof(std::uint32_t)));
    }
    // Without this the lit pass, and the next frame's clear too, would write no colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  // Blends the dark patches over the opaque surfaces, after those are lit and before anything
  // see-through.
  void DrawBlobs() {
    if (blobs.empty()) return;
    glUseProgram(blobProgram);
    glUniformMatrix4fv(glGetUniformLocation(blobProgram, "uViewProjection"), 1, GL_FALSE,
                       viewProjection.Data());
    glBindVertexArray(blobVao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The patches are tested against the scene's depth but leave none of their own, so overlapping
    // ones do not cut each other off.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the patch towards the camera, and the small lift below adds to that;
    // both keep it from flickering against the floor it lies on.
    glPolygonOffset(-1.0f, -4.0f);
    for (const ContactShadowItem& blob : blobs) {
      glUniform3f(glGetUniformLocation(blobProgram, "uCentre"), blob.centre.x,
                  blob.centre.y + 0.005f, blob.centre.z);
      glUniform2f(glGetUniformLocation(blobProgram, "uSize"), blob.size.x, blob.size.y);
      glUniform1f(glGetUniformLocation(blobProgram, "uStrength"),
                  std::clamp(blob.strength, 0.0f, 1.0f));
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // Runs a program over the whole target. The caller binds the framebuffer, the viewport and the
  // input textures first.
  void FullScreen(GLuint program) {
    glUseProgram(program);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // The size is the window's; the scene and bloom targets keep the sizes they got in Create.
  void Draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
    glViewport(0, 0, scene.width, scene.height);
    glClearColor(background.x, background.y, background.z, 1.0f);
    // On before the clear, so that the linear background colour is encoded too when the scene
    // target is sRGB.
    glEnable(GL_FRAMEBUFFER_SRGB);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The lit pass meets its own depth from DrawDepth, so an equal value must pass; GL_LESS would
    // reject those pixels.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawDepth();
    DrawLit(false);
    DrawBlobs();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces and world UI are hidden by opaque ones but must not hide what is
    // blended after them.
    glDepthMask(GL_FALSE);
    DrawLit(true);
    for (const UiBatch& batch : worldUi) DrawUi(batch);
    // glClear obeys the depth mask and the next frame clears before it sets the mask, so it has to
    // be back on here.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // From here on colours are written as the shaders give them, without encoding.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glActiveTexture(GL_TEXTURE0);
    if (postProcess) {
      glViewport(0, 0, bloomA.width, bloomA.height);
      glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
      glBindTexture(GL_TEXTURE_2D, scene.texture);
      // Writes the first bloom image, at a quarter of the scene's size, from the scene's colour.
      FullScreen(brightProgram);
      glUseProgram(blurProgram);
      const GLint step = glGetUniformLocation(blurProgram, "uStep");
      // Each pass blurs sideways from A to B and then upwards from B to A, so the result is in A
      // whatever the number of passes. At least one runs.
      for (int pass = 0; pass < std::max(quality.bloomBlurPasses, 1); ++pass) {
        const float spread = 1.0f + static_cast<float>(pass);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomB.framebuffer);
        glBindTexture(GL_TEXTURE_2D, bloomA.texture);
        // Steps in texture coordinates that widen with each pass: at a width of 480 they are
        // 1/480, then 2/480. glUniform acts on the current program, which blurProgram stays
        // throughout the loop.
        glUniform2f(step, spread / static_cast<float>(bloomA.width), 0.0f);
        FullScreen(blurProgram);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
        glBindTexture(GL_TEXTURE_2D, bloomB.texture);
        glUniform2f(step, 0.0f, spread / static_cast<float>(bloomA.height));
        FullScreen(blurProgram);
      }
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      glUseProgram(compositeProgram);
      glUniform1i(glGetUniformLocation(compositeProgram, "uScene"), 0);
      glUniform1i(glGetUniformLocation(compositeProgram, "uBloom"), 1);
      glUniform1f(glGetUniformLocation(compositeProgram, "uBloomStrength"), bloomStrength);
      glUniform1f(glGetUniformLocation(compositeProgram, "uVignette"), vignette);
      glUniform1f(glGetUniformLocation(compositeProgram, "uExposure"), exposure);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, bloomA.texture);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, scene.texture);
      FullScreen(compositeProgram);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      glBindTexture(GL_TEXTURE_2D, scene.texture);
      // Without post-processing the scene is stored as sRGB. Skipping the decode copies those
      // bytes straight to the window, which does not encode again.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
      // Neither choice uses mipmaps, which the scene texture lacks.
      const GLint filter = quality.sharpUpscale ? GL_NEAREST : GL_LINEAR;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      FullScreen(copyProgram);
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors, so it adds up as coverage: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Last, at the window's full resolution and outside bloom and exposure.
    DrawUi(screenUi);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
};

// Returns null on the first failing stage, and the unique_ptr then frees what was built so far.
std::unique_ptr<ReferenceRenderer> ReferenceRenderer::Create(const RenderFrame& frame, int level,
                                                             std::string* error) {
  auto impl = std::make_unique<Impl>();
  impl->quality = QualityProfileFor(level, true);
  // The window's size is taken from the current viewport, so the caller must have set that
  // beforehand. The minimum of 1 keeps the aspect ratio from dividing by zero.
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = std::max(viewport[2], 1), height = std::max(viewport[3], 1);
  const CameraItem& cam = frame.camera;
  impl->viewProjection = Matrix4x4::Perspective(cam.fieldOfView, static_cast<float>(width) / height,
                                                cam.nearPlane, cam.farPlane) *
                         Matrix4x4::View(cam.position, cam.rotation);
  // Prepare goes first, and PrepareUi is not tried when it fails.
  if (!impl->Prepare(frame, error) || !impl->PrepareUi(frame, width, height, error)) {
    return nullptr;
  }
  using namespace shaders;
  impl->blobProgram = LinkProgram(kContactShadowVertex, kContactShadowFragment, error);
  impl->depthProgram = LinkProgram(kDepthVertex, kDepthFragment, error);
  impl->copyProgram = LinkProgram(kFullScreenVertex, kCopyFragment, error);
  impl->brightProgram = LinkProgram(kFullScreenVertex, kBrightFragment, error);
  impl->blurProgram = LinkProgram(kFullScreenVertex, kBlurFragment, error);
  impl->compositeProgram = LinkProgram(kFullScreenVertex, kCompositeFragment, error);
  if (!impl->blobProgram || !impl->depthProgram || !impl->copyProgram || !impl->brightProgram ||
      !impl->blurProgram || !impl->compositeProgram) {
    return nullptr;
  }
  // glUniform needs its program current. These samplers do not change, so setting them once is
  // enough.
  glUseProgram(impl->copyProgram);
  glUniform1i(glGetUniformLocation(impl->copyProgram, "uSource"), 0);
  glUseProgram(impl->brightProgram);
  glUniform1i(glGetUniformLocation(impl->brightProgram, "uSource"), 0);
  glUseProgram(impl->blurProgram);
  glUniform1i(glGetUniformLocation(impl->blurProgram, "uSource"), 0);
  // Rounded to the nearest pixel: a width of 1281 at scale 0.5 is 640.5 and becomes 641.
  const int sw = std::max(1, static_cast<int>(std::lround(width * impl->quality.resolutionScale)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * impl->quality.resolutionScale)));
  // Post-processing needs values above 1 for bloom and exposure, hence the float format. The other
  // branch of Draw relies on the sRGB one.
  impl->scene.Make(sw, sh, cam.postProcess ? GL_RGBA16F : GL_SRGB8_ALPHA8, true);
  // Two equal targets, as the blur goes back and forth between them: a 960 x 540 scene gives 240 x
  // 135.
  impl->bloomA.Make(std::max(1, sw / 4), std::max(1, sh / 4), GL_RGBA16F, false);
  impl->bloomB.Make(std::max(1, sw / 4), std::max(1, sh / 4), GL_RGBA16F, false);
  return std::make_unique<ReferenceRenderer>(std::move(impl));
}

ReferenceRenderer::ReferenceRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Placed after Impl's definition, as deleting it needs the complete type.
ReferenceRenderer::~ReferenceRenderer() = default;

// Width and height should match the viewport Create saw, because the projection and the screen
// UI's pixel transform were fixed from it.
void ReferenceRenderer::Draw(int width, int height) {
  _impl->Draw(width, height);
}

}  // namespace bench_desktop
