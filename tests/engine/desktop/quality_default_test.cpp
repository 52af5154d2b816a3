// The quality level a device starts at: a software rasteriser suggests Low, but only while no
// level was chosen.

#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "engine/desktop/renderer.h"
#include "tests/support/engine_test.h"

namespace {

using engine::QualitySettings;
using engine::desktop::IsSoftwareRenderer;
using engine::desktop::QualityProfileFor;

class QualityDefault : public testing_support::EngineTest {};

TEST_F(QualityDefault, ADefaultAppliesOnlyWhileNoLevelWasChosen) {
  // The test needs a start with no level chosen: a choice left over from elsewhere would make the
  // default below be refused.
  EXPECT_FALSE(QualitySettings::IsQualityLevelChosen());
  EXPECT_TRUE(QualitySettings::SetDefaultQualityLevel(0));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::IsQualityLevelChosen()) << "a default is not a choice";
  QualitySettings::SetQualityLevel(3);
  // The refusal shows twice: the call returns false, and the level stays at the chosen 3 instead
  // of falling to 0.
  EXPECT_FALSE(QualitySettings::SetDefaultQualityLevel(0));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(SoftwareRenderer, IsKnownByMesasRasteriserNames) {
  EXPECT_TRUE(IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRenderer("softpipe"));
  // A hardware driver's name can start with Mesa too, so that word alone must not count as a
  // match.
  EXPECT_FALSE(IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(IsSoftwareRenderer("unknown"));
}

TEST(SoftwareRenderer, GetsNoMultisamplingAtAnyLevel) {
  // Level 3 does multisample without the software flag, so the zeros below come from the flag and
  // not from profiles that have no samples anyway.
  EXPECT_GT(QualityProfileFor(3).samples, 0);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(QualityProfileFor(level, true).samples, 0);
}

// A software rasteriser's levels draw a smaller view but keep what tells them apart; a GPU's
// levels are left as they are.
TEST(SoftwareRenderer, DrawsAHalfSizeViewAboveLowAndKeepsEachLevelsFeatures) {
  for (int level = 0; level < 4; ++level) {
    const auto software = QualityProfileFor(level, true);
    const auto gpu = QualityProfileFor(level, false);
    EXPECT_FLOAT_EQ(software.resolutionScale, 0.5f) << level;
    // All four levels share the 0.5 scale, but the sharp upscale is expected at level 0 alone:
    // true there, false at 1, 2 and 3.
    EXPECT_EQ(software.sharpUpscale, level == 0) << level;
    EXPECT_FALSE(gpu.sharpUpscale) << level;
    EXPECT_EQ(software.maxLights, gpu.maxLights) << level;
    EXPECT_EQ(software.specular, gpu.specular) << level;
    EXPECT_EQ(software.shadowMaps, gpu.shadowMaps) << level;
    EXPECT_EQ(software.softShadows, gpu.softShadows) << level;
    EXPECT_EQ(software.bloomBlurPasses, gpu.bloomBlurPasses) << level;
  }
  EXPECT_FLOAT_EQ(QualityProfileFor(2).resolutionScale, 1.0f);
  EXPECT_FLOAT_EQ(QualityProfileFor(3).resolutionScale, 1.0f);
  // The loop's equalities would also hold if both profiles had shadows off, so these two lines pin
  // that the features are really on at the upper levels.
  EXPECT_GT(QualityProfileFor(2).shadowMaps, 0);
  EXPECT_TRUE(QualityProfileFor(3, true).softShadows);
}

}  // namespace
