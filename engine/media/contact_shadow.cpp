/*
 * Lists the shadow in the media registry from Awake to OnDestroy, even while disabled.
 */
#include "engine/media/contact_shadow.h"

#include "engine/media/media_registry.h"

namespace engine {

void ContactShadow::Awake() {
  RegisterMedia(*this, &MediaRegistry::ContactShadows);
}

void ContactShadow::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::ContactShadows);
}

}  // namespace engine
