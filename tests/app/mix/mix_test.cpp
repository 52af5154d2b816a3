// The mix as a player with the default settings hears it, measured on the render of the game's
// own mixer (app/mix): the broadcast level over a run, an ambience that is heard, and every
// sound a player has to notice well over the player's own steps, which duck under it.
#include "app/mix/mix_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/case_name.h"

namespace {

using app::MeasureMix;
using app::MixFigures;
using app::MixRun;

std::string Describe(const MixFigures& f) {
  return "integrated " + std::to_string(f.integrated) + " LUFS, true peak " +
         std::to_string(f.truePeak) + " dBTP, steps " + std::to_string(f.stepsLoudness) +
         " LUFS, noticed " + std::to_string(f.noticeLoudness) + " LUFS, ambience " +
         std::to_string(f.ambienceLowest) + ".." + std::to_string(f.ambienceHighest);
}

TEST(Mix, ASeededSixteenLapRunSitsAtTheBroadcastLevel) {
  const MixFigures f = MeasureMix({});
  SCOPED_TRACE(Describe(f));
  ASSERT_EQ(f.laps, 16);
  EXPECT_EQ(f.problems, 0);
  EXPECT_NEAR(f.integrated, -23.0, 2.0);
  EXPECT_LE(f.truePeak, -1.0);
  // The room tone alone, short-term, wherever nothing else sounds for 3 s.
  EXPECT_GT(f.ambienceSeconds, 10.0);
  EXPECT_GE(f.ambienceLowest, -38.0);
  EXPECT_LE(f.ambienceHighest, -30.0);
  // The steps stay well under the rest of the mix (they were 3 LU over it); how far under
  // depends on which anomalies the seed draws (6.3 LU in seed 7's run).
  EXPECT_GT(f.stepsSeconds, 15.0);
  EXPECT_LE(f.stepsLoudness, f.integrated - 4.0);
}

class SoundLedLap : public ::testing::TestWithParam<std::string> {};

// A practice lap of the anomaly: while its sound plays it is at least 8 LU over the player's
// steps (measured on their own in the same lap), and the steps are ducked under it.
TEST_P(SoundLedLap, ItsSoundIsWellOverTheStepsWhichDuckUnderIt) {
  MixRun run;
  run.laps = 1;
  run.anomaly = GetParam();
  const MixFigures f = MeasureMix(run);
  SCOPED_TRACE(Describe(f));
  ASSERT_EQ(f.laps, 1);
  EXPECT_EQ(f.problems, 0);
  ASSERT_FALSE(f.noticeSounds.empty()) << "nothing to notice sounded";
  ASSERT_GE(f.stepsSeconds, 0.4);
  EXPECT_GE(f.noticeLoudness - f.stepsLoudness, 8.0);
  EXPECT_LE(f.truePeak, -1.0);
  EXPECT_FLOAT_EQ(f.stepsVolume, 1.0f);
  EXPECT_LE(f.stepsVolumeWhileNoticed, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundLedLap, ::testing::ValuesIn(app::SoundLedAnomalies()),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

// The sound page's sliders keep their meaning on the render: the master volume scales the whole
// mix (half is -6 dB), the music volume only the characters' themes, the effects volume the rest.
TEST(Mix, TheVolumeSettingsScaleWhatTheySay) {
  MixRun full;
  full.laps = 1;
  full.anomaly = "SkibidiToilet";
  const MixFigures base = MeasureMix(full);

  MixRun half = full;
  half.masterVolume = 0.5f;
  const MixFigures master = MeasureMix(half);
  EXPECT_NEAR(master.integrated - base.integrated, -6.02, 0.05);
  EXPECT_NEAR(master.stepsLoudness - base.stepsLoudness, -6.02, 0.05);

  MixRun quietMusic = full;
  quietMusic.musicVolume = 0.5f;
  const MixFigures music = MeasureMix(quietMusic);
  EXPECT_NEAR(music.stepsLoudness, base.stepsLoudness, 0.05);
  EXPECT_LT(music.noticeLoudness, base.noticeLoudness - 4.0);

  MixRun quietEffects = full;
  quietEffects.effectsVolume = 0.5f;
  const MixFigures effects = MeasureMix(quietEffects);
  EXPECT_NEAR(effects.stepsLoudness - base.stepsLoudness, -6.02, 0.05);
}

}  // namespace
