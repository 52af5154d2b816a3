/*
 * Empties a frame's lists while its camera and ambient values stay as they were.
 */
#include "engine/desktop/render_frame.h"

namespace engine::desktop {

void RenderFrame::Clear() {
  draws.clear();
  lights.clear();
  particles.clear();
  contactShadows.clear();
  worldUi.clear();
  screenUi.clear();
}

}  // namespace engine::desktop
