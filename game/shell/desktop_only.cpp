/*
 * Sets the active state from a platform check on each enable, in both directions.
 */
#include "game/shell/desktop_only.h"

#include "engine/core/game_object.h"
#include "engine/core/platform.h"

void DesktopOnly::OnEnable() {
  gameObject().SetActive(!engine::Application::IsMobilePlatform());
}
