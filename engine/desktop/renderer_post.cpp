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

void Renderer::Impl::FullScreen(Program& program) {
  program.Use();
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Bright parts at a quarter of the width and height, blurred; returns the texture holding the
// result. A glow is soft anyway, and a sixteenth of the pixels is what a software rasteriser
// can afford to blur several times.
GLuint Renderer::Impl::Bloom(GLuint source, int width, int height, int passes) {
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
void Renderer::Impl::Composite(const CameraItem& cam, GLuint sceneTexture, GLuint bloomTexture,
                               int width, int height) {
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
void Renderer::Impl::CopyToScreen(const Target& scene, int width, int height, bool sharp) {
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

}  // namespace engine::desktop
