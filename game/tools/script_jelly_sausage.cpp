#include "game/tools/script_jelly_sausage.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/physics/collider.h"

void Script_JellySausage::FixedUpdate() {
  FollowBones();

  if (!SausageBakedMesh) throw engine::NullReferenceError("engine::Mesh");
  SMRenderer->BakeMesh(*SausageBakedMesh);
  // The collider copies the triangles when it is given a mesh, so it is handed the same mesh
  // again every step to take the new shape.
  engine::Ref<engine::MeshCollider> collider = GetComponent<engine::MeshCollider>();
  collider->SetSharedMesh(SausageBakedMesh);
}

void Script_JellySausage::FollowBones() {
  // With no bones there is no centre: the root stays put rather than dividing by zero.
  if (Bones.empty()) {
    if (!_warnedNoBones) {
      engine::Debug::LogWarning("Script_JellySausage: no bones on <" + gameObject().Name() +
                                ">; the root stays where it is.");
      _warnedNoBones = true;
    }
    return;
  }
  // A missing bone ends the step; the sum must not carry over into the next one.
  struct ResetAtExit {
    engine::Vector3& center;
    ~ResetAtExit() { center = engine::Vector3::Zero(); }
  } reset{Center};
  for (const engine::Ref<engine::GameObject>& bone : Bones) Center += bone->transform().Position();
  Center = Center / static_cast<float>(Bones.size());
  transform().SetPosition(Center);
}
