#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"

// The walker in a green tracksuit, a kazoo playing as he walks.
void DressForSquidGame(engine::Scene& scene, Cast& cast) {
  engine::GameObject& kazoo = kit::Group(scene, "Squid Game Kazoo", &cast.walker.root->transform());
  cast.kazoo = &kit::AddNoticedSound(kazoo, kit::Sounds().kazoo, 1.0f, true);
  kazoo.SetActive(false);
  cast.npc->_squidGameKazoo = cast.kazoo;

  kit::HumanoidLook squid = WalkerLook();
  squid.shirt = {0.1f, 0.55f, 0.45f, 1};
  squid.trousers = {0.1f, 0.55f, 0.45f, 1};
  // The tracksuit over torso, arms and legs; the walker's own head and hair.
  cast.squidGameMaterials = kit::Outfit(squid);
  cast.squidGameMaterials[5] = cast.walker.materials[5];
  cast.squidGameMaterials[6] = cast.walker.materials[6];
}

void BuildSquidGame(const AnomalyBuild& b) {
  for (auto* renderer : b.cast.walker.renderers) b.manager._npcMeshRenderer.push_back(renderer);
  b.manager._npcMaterials = b.cast.walker.materials;
  b.manager._squidGameMaterials = b.cast.squidGameMaterials;
  b.manager._squidGameKazoo = b.cast.kazoo;
}
