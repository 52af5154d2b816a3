/*
 * Uploads one still frame once and then redraws it at half size, stretched over the window. Build
 * does the costly work: it culls the frame's draws, sorts them nearest first, picks the lights for
 * each and stores the outcome as a list of PlainDraw with ready GL names and uniform values.
 * DrawFrame replays that list without looking at the RenderFrame again, so the camera, the lights
 * and the 16:9 shape stay as they were at Create. The GL context must be current for creating,
 * drawing and destroying alike.
 */
#include "bench/desktop/minimal_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "bench/desktop/reference_meshes.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/light_assignment.h"
#include "engine/desktop/view_culling.h"
#include "engine/geometry/mesh.h"

namespace bench_desktop {

using namespace engine;
using namespace engine::desktop;

namespace {

// Sizes the light arrays in PlainDraw. Build clamps the shader's light slots to it, which keeps
// the per-light copies inside those arrays.
constexpr int kMostLights = 8;

// The normal goes through the model matrix unnormalised; the fragment shader normalises it, so a
// uniform scale cancels out.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// LIGHTS is defined in front of it.
const char* const kFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uColor;
uniform vec2 uTiling;
uniform sampler2D uTexture;
uniform vec4 uLight[LIGHTS];       // position, 1 / range
uniform vec3 uLightColor[LIGHTS];
uniform int uLightCount;
out vec4 fragColor;
void main() {
  vec3 albedo = uColor * texture(uTexture, vUv * uTiling).rgb;
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uEye - vWorld);
  vec3 c = uAmbient * albedo;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 l = uLight[i].xyz - vWorld;
    float d = length(l);
    l /= d;
    float falloff = clamp(1.0 - d * uLight[i].w, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.25;
    c += (albedo * diffuse + highlight) * uLightColor[i] * falloff * falloff;
  }
  fragColor = vec4(c, 1.0);
}
)";

// One triangle covers the window without a vertex buffer. IDs 0, 1 and 2 give p = (0,0), (2,0) and
// (0,2), so the corners land at (-1,-1), (3,-1) and (-1,3), and vUv runs from 0 to 1 across the
// visible part.
const char* const kUpscaleVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uView is not set from the program: a sampler uniform starts at 0, so it reads texture unit 0,
// where DrawFrame binds the half-size view.
const char* const kUpscaleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() {
  fragColor = texture(uView, vUv);
}
)";

// What one glDrawElements needs, worked out in Build. The GL names are borrowed: Impl owns the
// objects, and several draws may share them.
struct PlainDraw {
  GLuint vao = 0;
  GLsizei count = 0;
  // Counted in indices, not bytes; DrawFrame multiplies by the index size.
  std::size_t start = 0;
  Matrix4x4 model;
  float color[3];
  float tiling[2];
  GLuint texture = 0;
  // Four floats a light (position, then 1 / range) and three for its colour times intensity. Slots
  // past lightCount stay zero but are uploaded too.
  float lights[kMostLights * 4] = {};
  float lightColors[kMostLights * 3] = {};
  int lightCount = 0;
};

}  // namespace

// Build must succeed before DrawFrame is called; the half-size target is made by the first
// DrawFrame, as it depends on the window's size.
struct MinimalRenderer::Impl {
  GLuint lit = 0, upscale = 0, emptyVao = 0, white = 0;
  // A location of -1 is ignored by glUniform calls, so a uniform the linker dropped does no harm.
  GLint model = -1, viewProjection = -1, eye = -1, ambient = -1, color = -1, tiling = -1,
        light = -1, lightColor = -1, lightCount = -1;
  GLuint framebuffer = 0, viewTexture = 0, depth = 0;
  int viewWidth = 0, viewHeight = 0;
  // Owners of what MeshVao and Texture create. The white texture and the empty vertex array are
  // kept apart and deleted on their own.
  std::vector<GLuint> buffers, vaos, textures;
  std::vector<PlainDraw> draws;
  Matrix4x4 viewProjectionMatrix;
  Vector3 eyePosition;
  float ambientColor[3] = {};
  // Equals LIGHTS in the linked fragment shader, so DrawFrame uploads exactly as many array
  // elements as the shader declares.
  int lightSlots = 4;

  // Also runs after a Build that stopped halfway: GL ignores the name 0 in its delete calls, so
  // members that were not reached need no special case.
  ~Impl() {
    glDeleteProgram(lit);
    glDeleteProgram(upscale);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(static_cast<GLsizei>(vaos.size()), vaos.data());
    glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glDeleteTextures(1, &white);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (viewTexture) glDeleteTextures(1, &viewTexture);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }

  // Uploads on each call and keeps the three objects for the destructor. Sharing a mesh between
  // draws is the job of Build's map.
  GLuint MeshVao(const Mesh& mesh) {
    const bench_desktop::MeshBuffers made = bench_desktop::UploadMesh(mesh);
    vaos.push_back(made.vao);
    buffers.insert(buffers.end(), {made.vbo, made.ebo});
    return made.vao;
  }

  // Uploads on each call; Build's map keeps a picture from being sent twice. The wrap mode stays
  // at GL's default, repeat, which tiling above 1 relies on.
  GLuint Texture(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    // The mipmapped minifying filter set next needs the whole chain; without it the texture would
    // be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Trilinear, as the renderer reads its textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    textures.push_back(id);
    return id;
  }

  // Fills draws and the camera state from the frame. Returns false when a shader fails to link,
  // with the reason in error, or when GL reports an error at the end.
  bool Build(const RenderFrame& frame, int maxLights, std::string* error) {
    lightSlots = std::clamp(maxLights, 1, kMostLights);
    // GLSL wants #version ahead of everything but comments and white space, so the define follows
    // it. A maxLights of 12 gives LIGHTS 8, and 0 gives 1, since an array cannot have zero
    // elements.
    const std::string fragment =
        "#version 330 core\n#define LIGHTS " + std::to_string(lightSlots) + "\n" + kFragment;
    lit = LinkProgram(kVertex, fragment.c_str(), error);
    upscale = LinkProgram(kUpscaleVertex, kUpscaleFragment, error);
    if (!lit || !upscale) return false;
    model = glGetUniformLocation(lit, "uModel");
    viewProjection = glGetUniformLocation(lit, "uViewProjection");
    eye = glGetUniformLocation(lit, "uEye");
    ambient = glGetUniformLocation(lit, "uAmbient");
    color = glGetUniformLocation(lit, "uColor");
    tiling = glGetUniformLocation(lit, "uTiling");
    light = glGetUniformLocation(lit, "uLight");
    lightColor = glGetUniformLocation(lit, "uLightColor");
    lightCount = glGetUniformLocation(lit, "uLightCount");
    glGenVertexArrays(1, &emptyVao);
    // Draws without a picture sample this texel instead. It multiplies the colour by 1, so one
    // shader serves both kinds.
    const std::uint8_t whiteTexel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteTexel);
    // The default minifying filter expects mipmaps, and this texture has just one level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    const CameraItem& cam = frame.camera;
    eyePosition = cam.position;
    // One flat ambient term, the mean of the two: sky 0.6 and ground 0.2 at intensity 0.5 give
    // (0.6 + 0.2) * 0.5 * 0.5 = 0.2.
    const Color sky = frame.ambientSky, ground = frame.ambientGround;
    ambientColor[0] = (sky.r + ground.r) * 0.5f * frame.ambientIntensity;
    ambientColor[1] = (sky.g + ground.g) * 0.5f * frame.ambientIntensity;
    ambientColor[2] = (sky.b + ground.b) * 0.5f * frame.ambientIntensity;
    // At 16:9, as the benchmark's window.
    viewProjectionMatrix =
        Matrix4x4::Perspective(cam.fieldOfView, 16.0f / 9.0f, cam.nearPlane, cam.farPlane) *
        Matrix4x4::View(cam.position, cam.rotation);
    // Nearest first, as any program would draw a still view: what is hidden then fails the
    // depth test before it is shaded.
    std::vector<std::pair<float, const DrawItem*>> visible;
    // The list points into frame.draws, which is fine because it does not outlive Build.
    for (const DrawItem& item : frame.draws) {
      if (!item.mesh || item.mesh->Indices().empty() || item.material.transparent) continue;
      const Bounds bounds = WorldBounds(item);
      if (InView(viewProjectionMatrix, bounds)) {
        visible.emplace_back(DistanceToBounds(cam.position, bounds), &item);
      }
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Meshes are keyed by address and pictures by id, so draws that share one get the same GL
    // object.
    std::map<const Mesh*, GLuint> meshVaos;
    std::map<std::uint64_t, GLuint> pictures;
    for (const auto& [distance, drawn] : visible) {
      const DrawItem& item = *drawn;
      const Bounds bounds = WorldBounds(item);
      PlainDraw d;
      // try_emplace reports whether the key is new; the 0 is a placeholder, replaced at once by
      // the uploaded name.
      auto [vao, fresh] = meshVaos.try_emplace(item.mesh, 0);
      if (fresh) vao->second = MeshVao(*item.mesh);
      d.vao = vao->second;
      d.start = item.indexStart;
      d.count = static_cast<GLsizei>(item.indexCount);
      d.model = item.model;
      const Color c = item.material.color;
      d.color[0] = c.r, d.color[1] = c.g, d.color[2] = c.b;
      d.tiling[0] = item.material.tiling.x, d.tiling[1] = item.material.tiling.y;
      d.texture = white;
      if (item.material.texture && item.material.textureId) {
        auto [it, added] = pictures.try_emplace(item.material.textureId, 0);
        if (added) it->second = Texture(*item.material.texture);
        d.texture = it->second;
      }
      // The point lights that reach the draw, nearest first.
      std::vector<std::pair<float, const LightItem*>> reach;
      // The test is against the draw's bounds, not its centre: a light of range 4 that is 5 away
      // from them is left out, as the shader's falloff would be 0 there anyway.
      for (const LightItem& l : frame.lights) {
        const float distance = DistanceToBounds(l.position, bounds);
        if (l.intensity > 0.0f && distance < l.range) reach.emplace_back(distance, &l);
      }
      std::sort(reach.begin(), reach.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      // Lights beyond lightSlots are dropped, the farthest first. Light k = 2 writes lights from
      // element 8 and lightColors from element 6.
      for (int k = 0; k < lightSlots && k < static_cast<int>(reach.size()); ++k) {
        const LightItem& l = *reach[static_cast<std::size_t>(k)].second;
        const float p[4] = {l.position.x, l.position.y, l.position.z, 1.0f / l.range};
        const float col[3] = {l.color.r * l.intensity, l.color.g * l.intensity,
                              l.color.b * l.intensity};
        std::copy(p, p + 4, d.lights + k * 4);
        std::copy(col, col + 3, d.lightColors + k * 3);
        d.lightCount = k + 1;
      }
      draws.push_back(d);
    }
    // GL keeps an error until it is asked for, so this one check covers the uploads above, and an
    // error pending from before Build fails it too.
    return glGetError() == GL_NO_ERROR;
  }

  // Makes the half-size colour and depth target, or keeps the present one while the size is the
  // same. It leaves the new framebuffer bound.
  void EnsureView(int w, int h) {
    if (framebuffer && w == viewWidth && h == viewHeight) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (viewTexture) glDeleteTextures(1, &viewTexture);
    if (depth) glDeleteRenderbuffers(1, &depth);
    viewWidth = w, viewHeight = h;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &viewTexture);
    glBindTexture(GL_TEXTURE_2D, viewTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering does the smooth upscale, and a filter without mipmaps is needed because
    // this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, viewTexture, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  }

  // The size is the window's. Integer division makes a 1281-pixel width 640, and a window one
  // pixel wide still gets a one-pixel view.
  void DrawFrame(int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    EnsureView(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glUseProgram(lit);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, viewProjectionMatrix.Data());
    glUniform3f(eye, eyePosition.x, eyePosition.y, eyePosition.z);
    glUniform3fv(ambient, 1, ambientColor);
    // Both programs sample unit 0, so every texture bound below goes there.
    glActiveTexture(GL_TEXTURE0);
    for (const PlainDraw& d : draws) {
      glUniformMatrix4fv(model, 1, GL_FALSE, d.model.Data());
      glUniform3fv(color, 1, d.color);
      glUniform2fv(tiling, 1, d.tiling);
      glUniform4fv(light, lightSlots, d.lights);
      glUniform3fv(lightColor, lightSlots, d.lightColors);
      glUniform1i(lightCount, d.lightCount);
      glBindTexture(GL_TEXTURE_2D, d.texture);
      glBindVertexArray(d.vao);
      // With an element buffer bound the last argument is a byte offset: start 30 becomes 120.
      glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(d.start * sizeof(std::uint32_t)));
    }
    // The window is not cleared, because the triangle covers each of its pixels; with the depth
    // test off, old depth cannot reject it.
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(upscale);
    glBindTexture(GL_TEXTURE_2D, viewTexture);
    // The core profile refuses to draw without a vertex array, even when the shader reads no
    // attributes.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
  }
};

MinimalRenderer::MinimalRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
MinimalRenderer::~MinimalRenderer() = default;

// On failure the half-built Impl frees its GL objects as it goes out of scope. The error pointer
// must not be null.
std::unique_ptr<MinimalRenderer> MinimalRenderer::Create(const RenderFrame& frame, int maxLights,
                                                         std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->Build(frame, maxLights, error)) {
    // An empty message means the shaders linked and the final glGetError check failed.
    if (error->empty()) *error = "an OpenGL error while uploading the minimal reference's frame";
    return nullptr;
  }
  return std::make_unique<MinimalRenderer>(std::move(impl));
}

void MinimalRenderer::Draw(int width, int height) {
  _impl->DrawFrame(width, height);
}

// Fixed after Create: the opaque draws that passed the view test.
std::size_t MinimalRenderer::Draws() const {
  return _impl->draws.size();
}

}  // namespace bench_desktop
