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
  EXPECT_FALSE(QualitySettings::IsQualityLevelChosen());
  EXPECT_TRUE(QualitySettings::SetDefaultQualityLevel(0));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(QualitySettings::IsQualityLevelChosen()) << "a default is not a choice";
  QualitySettings::SetQualityLevel(3);
  EXPECT_FALSE(QualitySettings::SetDefaultQualityLevel(0));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST(SoftwareRenderer, IsKnownByMesasRasteriserNames) {
  EXPECT_TRUE(IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRenderer("softpipe"));
  EXPECT_FALSE(IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  EXPECT_FALSE(IsSoftwareRenderer("unknown"));
}

TEST(SoftwareRenderer, GetsNoMultisamplingAtAnyLevel) {
  EXPECT_GT(QualityProfileFor(3).samples, 0);
  for (int level = 0; level < 4; ++level) EXPECT_EQ(QualityProfileFor(level, true).samples, 0);
}

}  // namespace
