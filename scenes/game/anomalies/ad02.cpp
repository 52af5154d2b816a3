/*
 * Hands the manager the second advertisement with its normal and its anomalous material. Both
 * lookups use index 1, so the material kept as the original belongs to that same ad.
 */
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/fixtures.h"

namespace {

// A warning on red, over a figure with a red face.
engine::MaterialPtr DontTurnAround() {
  using engine::PosterShape;
  // The red ellipse overlaps the top of the pale rectangle, from 0.78 to 0.9, so head and body
  // join.
  return kit::Print(kit::PosterPrint(
      {0.55f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, "\n\n\n\nDON'T\nTURN AROUND",
      {{PosterShape::Kind::kRectangle, {0.3f, 0.45f}, {0.7f, 0.9f}, {0.9f, 0.95f, 1.0f, 1}},
       {PosterShape::Kind::kEllipse, {0.35f, 0.78f}, {0.65f, 0.95f}, anomaly_colors::kRed}}));
}

}  // namespace

void BuildAd02(const AnomalyBuild& b) {
  b.manager._ad02 = b.restroom.ads[1];
  b.manager._originalAdMaterial02 = b.restroom.adMaterials[1];
  b.manager._anomalyAdMaterial02 = DontTurnAround();
}
