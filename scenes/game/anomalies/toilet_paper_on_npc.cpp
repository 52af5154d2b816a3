#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

// A wide strip of toilet paper stuck to the walker's shoe, trailing behind him, bright white so
// that it shows on the floor even in his shadow.
void DressWithToiletPaper(engine::Scene& scene, Cast& cast) {
  cast.toiletPaper = &kit::Group(scene, "Toilet Paper On NPC", &cast.walker.root->transform());
  const engine::MaterialPtr paper = kit::Glow(anomaly_colors::kWhite, 0.6f);
  kit::Block(scene, "Paper Trail", &cast.toiletPaper->transform(), {0.17f, 0.006f, 1.1f}, paper,
             {0.11f, 0.005f, -0.6f});
  kit::Block(scene, "Paper Scrap", &cast.toiletPaper->transform(), {0.17f, 0.006f, 0.3f}, paper,
             {0.14f, 0.005f, -1.25f}, kit::Solid::kNo, {0, 15, 0});
}

void BuildToiletPaperOnNPC(const AnomalyBuild& b) {
  b.manager._toiletPaperOnNPC = b.cast.toiletPaper;
}
