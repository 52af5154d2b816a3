#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"
#include "engine/media/mesh.h"
#include "engine/media/renderer.h"

// The root of a soft, bone-driven object. Something else moves the bones (joints, animation);
// every physics step this keeps the root at the centre of the bones and hands the root's mesh
// collider the deformed shape, baked afresh, so the player bumps into what they see.
class Script_JellySausage : public engine::ScriptBehaviour {
 public:
  void FixedUpdate() override;

  // Set with the scene; at least one. Only their positions are read.
  std::vector<engine::Ref<engine::GameObject>> Bones;
  // The sum of the bones' positions within a step; zero between steps.
  engine::Vector3 Center;
  // Set with the scene: the deformed mesh, and the mesh that receives its shape each step.
  engine::Ref<engine::SkinnedMeshRenderer> SMRenderer;
  std::shared_ptr<engine::Mesh> SausageBakedMesh;

 private:
  void FollowBones();

  bool _warnedNoBones = false;
};
