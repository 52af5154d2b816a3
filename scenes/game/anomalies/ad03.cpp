/*
 * Hands the manager the third advertisement, its normal material and a printed replacement, and
 * leaves the switching to it. Index 2 must pick the ad and its own material alike.
 */
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/fixtures.h"

namespace {

// Two staring eyes on red, where the normal advertisement is dark.
engine::MaterialPtr ISeeYou() {
  using engine::Color;
  using engine::PosterShape;
  const Color red = anomaly_colors::kRed;
  const Color pupil{0.05f, 0.05f, 0.06f, 1};
  // Each pupil shares its eye's centre, (0.3, 0.7) and (0.7, 0.7), which makes the stare straight
  // ahead; the pupils follow the whites in the list.
  return kit::Print(
      kit::PosterPrint(red, Color::White(), "\n\n\n\nI SEE\nYOU",
                       {{PosterShape::Kind::kEllipse, {0.15f, 0.6f}, {0.45f, 0.8f}, Color::White()},
                        {PosterShape::Kind::kEllipse, {0.55f, 0.6f}, {0.85f, 0.8f}, Color::White()},
                        {PosterShape::Kind::kEllipse, {0.25f, 0.64f}, {0.35f, 0.76f}, pupil},
                        {PosterShape::Kind::kEllipse, {0.65f, 0.64f}, {0.75f, 0.76f}, pupil}}));
}

}  // namespace

void BuildAd03(const AnomalyBuild& b) {
  b.manager._ad03 = b.restroom.ads[2];
  b.manager._originalAdMaterial03 = b.restroom.adMaterials[2];
  b.manager._anomalyAdMaterial03 = ISeeYou();
}
