/*
 * Sets up a spot that holds a recipe for the creature instead of the creature itself. The
 * NPCHidden on the spot carries the template, and each copy made from it gets a creature, a
 * disabled animator, a sound, a trigger child and an NPCHidden of its own.
 */
#include "game/anomalies/npc_hidden.h"
#include "engine/media/animator.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// The hidden creature crouching in the corner behind the shark's spot.
void BuildNPCHidden(const AnomalyBuild& b) {
  engine::GameObject& spot =
      kit::Group(b.scene, "NPC Hidden", b.root, {3.3f, 0, 9.3f}, {0, 200, 0});
  auto& prop = spot.AddComponent<NPCHidden>();
  // Taken out of b so that the lambda can hold it by value, as it may run after this function has
  // returned.
  const engine::AudioClipPtr cry = b.sounds.hiddenDie;
  prop._template = engine::Prefab{
      "Hidden Character", [cry](engine::GameObject& copy) {
        using L = GameLayout;
        engine::Scene& s = copy.scene();
        kit::BuildHiddenCreature(s, "Creature", &copy.transform(), {}, {});
        auto& animator = copy.AddComponent<engine::Animator>();
        animator.SetController(kit::PopController());
        animator.SetEnabled(false);
        kit::AddNoticedSound(copy, cry);
        copy.AddComponent<NPCHidden>();
        engine::GameObject& volume = s.CreateGameObject("Hidden Trigger", &copy.transform());
        kit::AddTrigger(volume, {2.4f, L::kCeiling, 2.4f}, {0, L::kCeiling * 0.5f, 1.0f},
                        "NPCHiddenTrigger");
      }};
  b.manager._npcHidden = spot;
}
