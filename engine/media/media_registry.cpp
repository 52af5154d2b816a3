/*
 * Looks up the active scene's registry without creating one, so callers must check for null.
 */
#include "engine/media/media_registry.h"

#include "engine/core/scene_manager.h"

namespace engine {

MediaRegistry* MediaRegistry::Active() {
  return SceneManager::GetActiveScene().FindService<MediaRegistry>();
}

}  // namespace engine
