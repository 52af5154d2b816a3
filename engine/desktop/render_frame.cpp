#include "engine/desktop/render_frame.h"

namespace engine::desktop {

void RenderFrame::Clear() {
  // clear() keeps the capacity, so a steady scene gathers its frame without allocating.
  draws.clear();
  lights.clear();
  for (ParticleBatch& batch : particles) batch.particles.clear();
  particles.clear();
  worldUi.clear();
  screenUi.clear();
}

void AppendText(std::vector<ScreenQuad>& out, const TextLayout& layout, float x, float y) {
  for (const TextQuad& q : layout.quads) {
    out.push_back(
        {q.x0 + x, q.y0 + y, q.x1 + x, q.y1 + y, q.u0, q.v0, q.u1, q.v1, q.skew, q.color, true});
  }
}

}  // namespace engine::desktop
