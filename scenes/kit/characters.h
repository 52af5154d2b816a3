#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/animator.h"
#include "engine/media/renderer.h"
#include "scenes/kit/shapes.h"

// People and creatures made of primitives. A character stands on y = 0 of its own frame and
// faces its local +z.
namespace kit {

struct HumanoidLook {
  Color skin{0.93f, 0.76f, 0.62f, 1.0f};
  Color hair{0.25f, 0.16f, 0.1f, 1.0f};
  Color shirt{0.2f, 0.35f, 0.65f, 1.0f};
  Color trousers{0.18f, 0.18f, 0.22f, 1.0f};
  Color shoes{0.1f, 0.08f, 0.07f, 1.0f};
  float height = 1.75f;
};

// A blocky person: head, hair, torso, two arms and two legs, each limb on a pivot ("Neck",
// "Shoulder L", "Shoulder R", "Hip L", "Hip R") that the walk swings. Every visible part has a
// skinned-mesh renderer of its own, so outfits are swapped part by part.
struct Humanoid {
  engine::GameObject* root = nullptr;
  engine::GameObject* neck = nullptr;
  engine::SkinnedMeshRenderer* head = nullptr;
  // Torso, arms, legs, head and hair, in that order, and the material each wears.
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  std::vector<engine::MaterialPtr> materials;
};
Humanoid BuildHumanoid(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       Vector3 position, Vector3 euler, const HumanoidLook& look);
// The materials that dress a humanoid of that look, in the order of Humanoid::renderers.
std::vector<engine::MaterialPtr> Outfit(const HumanoidLook& look);

// A walk cycle that carries its object forward at `speed` m/s while its animator runs ("Walk",
// the only state); at each footfall it calls the operation `stepEvent` on the object, if named.
std::shared_ptr<const engine::AnimatorController> WalkController(float speed,
                                                                 std::string stepEvent = {});
// Bends a humanoid's arms up and forward, as someone at a urinal or sink stands.
void StandAtFixture(Humanoid& humanoid);
// The arms reaching forward round a bowl, for someone bent over into it.
void KneelIntoBowl(Humanoid& humanoid);

// A toilet with a singing head rising out of the bowl.
engine::GameObject& BuildToiletWithHead(engine::Scene& scene, const std::string& name,
                                        engine::Transform* parent, Vector3 position, Vector3 euler);
// A shark standing on two legs in blue sneakers.
engine::GameObject& BuildShark(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, Vector3 position, Vector3 euler);
// A wooden log with a face, arms and a baseball bat; the mouth is returned for its flapping.
struct LogWithBat {
  engine::GameObject* root = nullptr;
  engine::GameObject* mouth = nullptr;
};
LogWithBat BuildLogWithBat(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           Vector3 position, Vector3 euler);
// A small grey creature with big glowing eyes, crouching; its "Pop" animation stands it up and then
// topples it over.
engine::GameObject& BuildHiddenCreature(engine::Scene& scene, const std::string& name,
                                        engine::Transform* parent, Vector3 position, Vector3 euler);
std::shared_ptr<const engine::AnimatorController> PopController();
// A pale long-limbed figure that leaps out of a cubicle.
engine::GameObject& BuildLurker(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler);
// A giant hand showing its middle finger, the fingers pointing up.
engine::GameObject& BuildHand(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler,
                              float scale);
// A swirled pile of poo, `scale` 1 about 0.25 m high.
engine::GameObject& BuildPoo(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, float scale);
// A poo's wobble, looped.
std::shared_ptr<const engine::AnimatorController> WobbleController();

}  // namespace kit
