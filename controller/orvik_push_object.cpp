#include "controller/orvik_push_object.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"

void OrvikPushObject::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
  engine::Rigidbody* body = hit.rigidbody();
  if (!body || body->IsKinematic()) return;
  const engine::Vector3 from = transform().Position();
  const engine::Vector3 direction = (hit.gameObject().transform().Position() - from).Normalized();
  // At the player's position, not the contact point: the shove pushes without spinning much.
  body->AddForceAtPosition(direction * forcePush, from, engine::ForceMode::kImpulse);
}
