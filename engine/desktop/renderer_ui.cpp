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

// The UI shader discards what is this transparent or more.
constexpr float kInvisibleAlpha = 0.002f;

}  // namespace

void Renderer::Impl::AddQuads(const std::vector<ScreenQuad>& quads) {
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
void Renderer::Impl::UploadQuads(const RenderFrame& frame) {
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
void Renderer::Impl::DrawQuads(std::size_t batch, const Matrix4x4& transform, bool linearOut) {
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

}  // namespace engine::desktop
