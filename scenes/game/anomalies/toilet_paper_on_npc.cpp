#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

// A strip of toilet paper stuck to the walker's shoe, trailing behind him.
void DressWithToiletPaper(engine::Scene& scene, Cast& cast) {
  cast.toiletPaper = &kit::Group(scene, "Toilet Paper On NPC", &cast.walker.root->transform());
  kit::Block(scene, "Paper Trail", &cast.toiletPaper->transform(), {0.11f, 0.006f, 1.1f},
             kit::Paint(anomaly_colors::kWhite, 0.1f), {0.11f, 0.005f, -0.6f});
  kit::Block(scene, "Paper Scrap", &cast.toiletPaper->transform(), {0.11f, 0.006f, 0.3f},
             kit::Paint(anomaly_colors::kWhite, 0.1f), {0.14f, 0.005f, -1.25f}, kit::Solid::kNo,
             {0, 15, 0});
}

void BuildToiletPaperOnNPC(const AnomalyBuild& b) {
  b.manager._toiletPaperOnNPC = b.cast.toiletPaper;
}
