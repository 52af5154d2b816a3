/*
 * Checks named colours in console log lines and the way the rich text parser pairs its tags. The
 * first part runs each sample line through ConsoleLogSink::Format twice, with and without terminal
 * colours. The second part compares the runs from ParseRichText with expected text and styles,
 * where neighbouring text of equal style forms a single run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/core/rich_text.h"

namespace {

// Every colour name the game's own log lines use, and how the console shows such a line.
struct NamedColourCase {
  const char* name;
  const char* line;
  const char* onTerminal;
};

class GameLogColours : public ::testing::TestWithParam<NamedColourCase> {};

TEST_P(GameLogColours, AreShownInColourAndStrippedOffATerminal) {
  const NamedColourCase& c = GetParam();
  EXPECT_EQ(engine::ConsoleLogSink::Format(engine::LogType::kLog, c.line, true), c.onTerminal);
  const std::string plain = engine::ConsoleLogSink::Format(engine::LogType::kLog, c.line, false);
  // Looks only for a leftover '<', since a tag that was not recognised would stay in the text.
  EXPECT_EQ(plain.find('<'), std::string::npos) << plain;
}

// Green is 0, 128, 0 and not full green. In the Red case the bold code 1 comes before the colour,
// whatever the nesting of the tags.
INSTANTIATE_TEST_SUITE_P(
    Table, GameLogColours,
    ::testing::Values(
        NamedColourCase{"Gold",
                        "<color=gold>Marathon completed (64 toilets)! Going to home...</color>",
                        "\x1b[0;38;2;255;215;0mMarathon completed (64 toilets)! Going to "
                        "home...\x1b[0m"},
        NamedColourCase{"Cyan", "<color=cyan>Marathon Mode: Starting 64-toilet run!</color>",
                        "\x1b[0;38;2;0;255;255mMarathon Mode: Starting 64-toilet run!\x1b[0m"},
        NamedColourCase{"Yellow", "<color=yellow>[DEBUG] Forcing anomaly</color>",
                        "\x1b[0;38;2;255;255;0m[DEBUG] Forcing anomaly\x1b[0m"},
        NamedColourCase{"Green", "<color=green>Triggering anomaly: Light</color>",
                        "\x1b[0;38;2;0;128;0mTriggering anomaly: Light\x1b[0m"},
        NamedColourCase{"Red", "<b><color=red>MARATHON</color></b>",
                        "\x1b[0;1;38;2;255;0;0mMARATHON\x1b[0m"},
        // Names are read without regard to case, as the labels do.
        NamedColourCase{"GoldInCapitals", "<color=Gold>x</color>",
                        "\x1b[0;38;2;255;215;0mx\x1b[0m"}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole name must match: "golden" begins with a known colour but is none, and its closing tag
// then stays too.
TEST(NamedColour, UnknownNamesStayText) {
  EXPECT_FALSE(engine::NamedColor("golden"));
  EXPECT_EQ(engine::StripRichText("<color=golden>x</color>"), "<color=golden>x</color>");
}

}  // namespace

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::TextRun;
using engine::TextStyle;

// An argument left out means that the run has no colour or size of its own.
TextStyle Style(bool bold, std::optional<Color> color = std::nullopt,
                std::optional<float> size = std::nullopt) {
  TextStyle s;
  s.bold = bold;
  s.color = color;
  s.size = size;
  return s;
}

TEST(ParseRichText, AClosingTagEndsTheInnermostOpenTagOfItsKind) {
  const Color red = *engine::NamedColor("red");
  const Color blue = *engine::NamedColor("blue");
  // The first </b> ends the inner bold only, so d and e share one style and join as "de". </color>
  // then ends blue, although the size tag opened later is still open, and red returns for f. The
  // final </i> has no open tag and stays as text.
  const std::vector<TextRun> runs = ParseRichText(
      "<color=red>a<b>b<color=blue>c<b><size=9>d</b>e</color>f</b></size>g</color>h</i>");
  const std::vector<TextRun> expected = {
      {"a", Style(false, red)},        {"b", Style(true, red)},       {"c", Style(true, blue)},
      {"de", Style(true, blue, 9.0f)}, {"f", Style(true, red, 9.0f)}, {"g", Style(false, red)},
      {"h</i>", Style(false)},
  };
  // Must stop the test on a mismatch, because the loop uses the same index for both lists.
  ASSERT_EQ(runs.size(), expected.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, expected[i].text) << i;
    EXPECT_TRUE(runs[i].style == expected[i].style) << i;
  }
}

TEST(ParseRichText, OpeningsThatNothingClosesStayText) {
  // A '<' that meets another '<' before any '>' is plain text, so "<b " is kept while the <b>
  // after it opens a second bold. The last </b> closes the first one, leaving w plain.
  const std::vector<TextRun> runs = ParseRichText("<<b>x< <b <b>y</b>>z<</b>w");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "<");
  EXPECT_FALSE(runs[0].style.bold);
  // Two bold tags open, one closed: all of it stays bold.
  EXPECT_EQ(runs[1].text, "x< <b y>z<");
  EXPECT_TRUE(runs[1].style.bold);
  EXPECT_EQ(runs[2].text, "w");
  EXPECT_FALSE(runs[2].style.bold);
}

}  // namespace
