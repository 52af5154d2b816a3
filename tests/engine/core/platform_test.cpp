/*
 * Exercises the engine's language lookup, quality levels, clock, rich text parser and console
 * formatting. The language override, quality level and time scale persist between calls, so the
 * tests clear or restore them around their checks. The clock test drives whole frames with Tick
 * and reads the result from a counting behaviour, while the rich text and console tests only
 * compare returned runs and strings.
 */
#include "engine/core/platform.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/rich_text.h"
#include "engine/core/time.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_test.h"

namespace {

class LocaleNames : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(LocaleNames, MapToLanguageNames) {
  EXPECT_EQ(engine::SystemLanguage::FromLocale(GetParam().first), GetParam().second);
}

// The encoding and modifier do not matter, so pt_BR.UTF-8@euro still gives Portuguese. Chinese is
// the one language here that the region splits in two.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    ::testing::Values(std::pair{"fr_FR.UTF-8", "French"}, std::pair{"en_US", "English"},
                      std::pair{"de", "German"}, std::pair{"pt_BR.UTF-8@euro", "Portuguese"},
                      std::pair{"ru_RU.KOI8-R", "Russian"},
                      std::pair{"zh_CN.UTF-8", "ChineseSimplified"},
                      std::pair{"zh_TW", "ChineseTraditional"}, std::pair{"nb_NO", "Norwegian"},
                      std::pair{"C", "Unknown"}, std::pair{"POSIX", "Unknown"},
                      std::pair{"", "Unknown"}, std::pair{"xx_YY", "Unknown"}),
    [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& info) {
      return testing_support::CaseName(info.param.first);
    });

TEST(SystemLanguage, ReadsTheEnvironmentInOrder) {
  // An override wins over the environment, so one left set would hide the variables below.
  engine::SystemLanguage::ClearOverride();
  // An empty LC_ALL counts as not set: the lookup goes on to LC_MESSAGES, and to LANG once that is
  // gone.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
  setenv("LANG", "it_IT.UTF-8", 1);
  EXPECT_EQ(engine::SystemLanguage::Current(), "Spanish");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(engine::SystemLanguage::Current(), "Italian");
  engine::SystemLanguage::Override("German");
  EXPECT_EQ(engine::SystemLanguage::Current(), "German");
  engine::SystemLanguage::ClearOverride();
}

TEST(QualitySettings, NamesAndClampedLevels) {
  engine::ResetPlatform();
  EXPECT_EQ(engine::QualitySettings::Names(),
            (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  // Four names give levels 0 to 3, so 7 is cut to 3 and -1 is raised to 0.
  engine::QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  engine::QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  engine::ResetPlatform();
}

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, ScaledAndUnscaledClocksAndFixedSteps) {
  class CountsFixed : public engine::Behaviour {
   public:
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      // Inside a fixed step this reads the step length, 0.02, not the frame's 1/60.
      seenDelta = engine::Time::DeltaTime();
    }
  };
  auto& counter = Create().AddComponent<CountsFixed>();
  Tick(60);  // one second at 60 frames per second
  // 1 s / 0.02 s = 50 steps, although 60 frames ran.
  EXPECT_EQ(counter.steps, 50);
  EXPECT_FLOAT_EQ(counter.seenDelta, 0.02f);
  EXPECT_NEAR(engine::Time::Now(), 1.0f, 1e-4);
  EXPECT_EQ(engine::Time::FrameCount(), 60);

  engine::Time::SetTimeScale(0);
  Tick(60);
  EXPECT_EQ(counter.steps, 50);  // scaled time stands still, so do fixed steps
  EXPECT_NEAR(engine::Time::Now(), 1.0f, 1e-4);
  // The unscaled clock ignores the scale of 0 and adds the second batch of 60 frames: 1 s + 1 s.
  EXPECT_NEAR(engine::Time::UnscaledNow(), 2.0f, 1e-4);
  EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);

  engine::Time::SetTimeScale(1);
  Tick(1, 5.0f);  // a stall is cut to a third of a second
  // 1/3 s / 0.02 s is about 16.7, so 16 whole steps run.
  EXPECT_EQ(counter.steps, 50 + 16);
}

TEST(RichText, ParsesStylesAndKeepsMalformedTagsAsText) {
  const auto runs =
      engine::ParseRichText("a<b>b<color=#FF0000>c</color></b><s>d</s><size=20>e</size>");
  // Styles nest: c keeps the bold opened before it and adds red, while d and e come after both are
  // closed.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_TRUE(runs[1].style.bold);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_TRUE(runs[2].style.bold);
  EXPECT_EQ(runs[2].style.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(runs[3].style.strike);
  EXPECT_EQ(runs[4].style.size, 20.0f);

  // These inputs need only leave some text behind; exact results are pinned for the strings after
  // the loop.
  for (const char* text : {"<b", "</b>x", "<color=#GG0000>x</color>", "<size=-2>x", "a < b > c",
                           "<<b>>", "<color=>", "<unknown>x</unknown>"}) {
    EXPECT_FALSE(engine::StripRichText(text).empty()) << text;
  }
  EXPECT_EQ(engine::StripRichText("</b>x"), "</b>x");
  EXPECT_EQ(engine::StripRichText("<color=red>Toilet</color> 3"), "Toilet 3");
  EXPECT_EQ(engine::StripRichText("<u>x</u><i>y</i>"), "xy");
}

TEST(RichText, SizesThatAreNotFiniteAreShownAsText) {
  for (const char* text :
       {"<size=inf>x</size>", "<size=INF>x", "<size=infinity>x", "<size=-inf>x", "<size=nan>x"}) {
    // Float parsers commonly accept inf and nan, so a size needs a check of its own. The closing
    // tag then has nothing to close and stays as text too.
    EXPECT_EQ(engine::StripRichText(text), text);
  }
}

TEST(ConsoleLog, ColoursOnATerminalAndStripsOtherwise) {
  const std::string plain =
      engine::ConsoleLogSink::Format(engine::LogType::kWarning, "<color=red>hot</color>", false);
  EXPECT_EQ(plain, "[warning] hot");
  const std::string coloured =
      engine::ConsoleLogSink::Format(engine::LogType::kLog, "<color=red>hot</color>", true);
  // The leading 0 resets earlier styling, 38;2;r;g;b sets a 24-bit foreground, and the last
  // sequence resets again. A kLog line has no type prefix, unlike the warning above.
  EXPECT_EQ(coloured, "\x1b[0;38;2;255;0;0mhot\x1b[0m");
}

}  // namespace
