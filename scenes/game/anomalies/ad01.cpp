/*
 * Gives the manager what it needs to swap the first advertisement: the ad itself, its normal
 * material and a newly printed one. No object is added to the scene, and the ad keeps its normal
 * look here.
 */
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/fixtures.h"

namespace {

// An advertisement for a brown drink: dark where the normal one is bright yellow.
engine::MaterialPtr SunnyPoola() {
  using engine::PosterShape;
  // The two white ellipses lie wholly inside the lighter brown one, so they are listed after it.
  return kit::Print(kit::PosterPrint(
      {0.3f, 0.17f, 0.06f, 1}, {1.0f, 0.9f, 0.6f, 1}, "\n\n\n\nSUNNY\nPOOLA",
      {{PosterShape::Kind::kEllipse, {0.25f, 0.5f}, {0.75f, 0.9f}, {0.6f, 0.36f, 0.12f, 1}},
       {PosterShape::Kind::kEllipse, {0.35f, 0.72f}, {0.45f, 0.8f}, engine::Color::White()},
       {PosterShape::Kind::kEllipse, {0.55f, 0.72f}, {0.65f, 0.8f}, engine::Color::White()}}));
}

}  // namespace

void BuildAd01(const AnomalyBuild& b) {
  b.manager._ad01 = b.restroom.ads[0];
  b.manager._originalAdMaterial01 = b.restroom.adMaterials[0];
  b.manager._anomalyAdMaterial01 = SunnyPoola();
}
