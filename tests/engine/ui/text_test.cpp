/*
 * Checks how tagged text becomes styled runs and how the text components show those runs. The
 * first tests pass strings straight to the parser and compare each run, or only the visible text
 * left once the tags are gone. The later ones attach labels, UI text and 3D text to scene objects,
 * change their text or rich-text switch, and read back the runs and visible text. Component tests
 * read the runs afresh after each change, since new text replaces the earlier runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/rich_text.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextRun;
using engine::TextStyle;

// Builds an expected style. Italic and underline keep the defaults of TextStyle, and a missing
// colour or size means that the run sets none of its own. Style(true, true, Hex("AAAAAA")) is
// bold, struck and grey with no size.
TextStyle Style(bool bold, bool strike = false, std::optional<Color> color = std::nullopt,
                std::optional<float> size = std::nullopt) {
  TextStyle style;
  style.bold = bold;
  style.strike = strike;
  style.color = color;
  style.size = size;
  return style;
}

// The parse result is dereferenced without a check, so pass only digits that FromHex accepts. The
// callers here give six digits, or eight with alpha, and no leading #.
Color Hex(const char* hex) {
  return *Color::FromHex(hex);
}

// One input and the runs expected from it, in order. Neighbouring characters of equal style share
// a run, line breaks and tabs included. The name becomes part of the GoogleTest name, so it must
// be unique and hold only letters, digits or underscores.
struct RunsCase {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};

class GameTextTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(GameTextTest, ParsesIntoTheVisibleTextAndItsStyles) {
  const RunsCase& c = GetParam();
  const std::vector<TextRun> runs = engine::ParseRichText(c.text);
  // Stops the test on a different count, because the loop indexes both lists with the same i.
  ASSERT_EQ(runs.size(), c.runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // Adds the run's index to failure messages, which would otherwise look alike for every pass of
    // the loop.
    SCOPED_TRACE("run " + std::to_string(i));
    EXPECT_EQ(runs[i].text, c.runs[i].text);
    EXPECT_EQ(runs[i].style.bold, c.runs[i].style.bold);
    EXPECT_EQ(runs[i].style.strike, c.runs[i].style.strike);
    EXPECT_EQ(runs[i].style.italic, c.runs[i].style.italic);
    EXPECT_EQ(runs[i].style.size, c.runs[i].style.size);
    // An assertion rather than an expectation: the block below dereferences both colours after
    // testing only the parsed one.
    ASSERT_EQ(runs[i].style.color.has_value(), c.runs[i].style.color.has_value());
    if (runs[i].style.color) {
      EXPECT_EQ(runs[i].style.color->ToHex(), c.runs[i].style.color->ToHex());
    }
  }
}

// The tutorial boards, pop-up messages and title card exactly as the game composes them.
INSTANTIATE_TEST_SUITE_P(
    Boards, GameTextTest,
    ::testing::Values(
        RunsCase{"FirstToilets",
                 "<b>Reach toilet 8</b>\n\n\t<b>●</b> No anomaly: go on\n\t<b>●</b> Anomaly: go "
                 "back",
                 {{"Reach toilet 8", Style(true)},
                  {"\n\n\t", Style(false)},
                  {"●", Style(true)},
                  {" No anomaly: go on\n\t", Style(false)},
                  {"●", Style(true)},
                  {" Anomaly: go back", Style(false)}}},
        RunsCase{"FromToiletSevenTheOldGoalIsStruckInGrey",
                 "<b><s><color=#AAAAAA>► Reach toilet 8</color></s>\n► Reach toilet "
                 "16</b>\n\n\t● Rule one\n\t● Rule two",
                 {{"► Reach toilet 8", Style(true, true, Hex("AAAAAA"))},
                  {"\n► Reach toilet 16", Style(true)},
                  {"\n\n\t● Rule one\n\t● Rule two", Style(false)}}},
        RunsCase{"MarathonHeader",
                 "<b><color=red><size=10>MARATHON MODE</size></color></b>\n\n<b>Reach toilet "
                 "64</b>\n\n\t<b>●</b> A",
                 {{"MARATHON MODE", Style(true, false, Color::Red(), 10.0f)},
                  {"\n\n", Style(false)},
                  {"Reach toilet 64", Style(true)},
                  {"\n\n\t", Style(false)},
                  {"●", Style(true)},
                  {" A", Style(false)}}},
        RunsCase{"NoAnomalyMessageWithItsArrow",
                 "No anomaly detected. Please proceed.\n<size=100><color=#E8D13F>↑</color></size>",
                 {{"No anomaly detected. Please proceed.\n", Style(false)},
                  {"↑", Style(false, false, Hex("E8D13F"), 100.0f)}}},
        RunsCase{"AnomalyDetectedMessage",
                 "Anomaly detected! Go back!\n<size=100>↓</size>",
                 {{"Anomaly detected! Go back!\n", Style(false)},
                  {"↓", Style(false, false, std::nullopt, 100.0f)}}},
        RunsCase{"TitleCard",
                 "<b>Welcome\n\n► Reach toilet 8</b>\n\n\t<b>●</b> B\n\t<b>●</b> C",
                 {{"Welcome\n\n► Reach toilet 8", Style(true)},
                  {"\n\n\t", Style(false)},
                  {"●", Style(true)},
                  {" B\n\t", Style(false)},
                  {"●", Style(true)},
                  {" C", Style(false)}}},
        RunsCase{"LogColoursWithAlphaAndNames",
                 "<color=#FF000080>half</color><color=gold>gold?</color><color=cyan>ok</color>",
                 {{"half", Style(false, false, Hex("FF000080"))},
                  {"gold?", Style(false, false, Hex("FFD700"))},
                  {"ok", Style(false, false, Color::Cyan())}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MalformedCase {
  std::string text;
  std::string visible;
};

// A tag with an unknown name or an unusable value stays in the text as typed, and so does a
// closing tag that closes nothing. An opening tag without its end is still taken as a tag and
// vanishes. In "<<b>x</b>>" only the inner pair are tags, so the outer brackets remain and give
// "<x>". The last case is well formed and loses all its tags.
TEST(RichText, MalformedTagsAreShownAsText) {
  const std::vector<MalformedCase> cases{
      {"<b>never closed", "never closed"},
      {"</b>stray close", "</b>stray close"},
      {"<color=#GGGGGG>x</color>", "<color=#GGGGGG>x</color>"},
      {"<color=>x", "<color=>x"},
      {"<size=big>x</size>", "<size=big>x</size>"},
      {"<size=-3>x", "<size=-3>x"},
      {"<wobble>hi</wobble>", "<wobble>hi</wobble>"},
      {"a < b > c", "a < b > c"},
      {"<<b>x</b>>", "<x>"},
      {"trailing <", "trailing <"},
      {"<b", "<b"},
      {"<>", "<>"},
      {"<b=1>x", "<b=1>x"},
      {"<i><u>both</u></i>", "both"},
  };
  for (const auto& c : cases) {
    // The input is printed on failure because all cases run inside this one test.
    EXPECT_EQ(engine::StripRichText(c.text), c.visible) << c.text;
  }
}

// Closing a size brings back the size around it, not the default. The runs are a (italic), b (20),
// c (30), d (20 again) and e (underlined), which makes five. Italic ends before e, so it must not
// leak into that run.
TEST(RichText, ItalicAndUnderlineAndNestedSizesUnwind) {
  const auto runs = engine::ParseRichText("<i>a<size=20>b<size=30>c</size>d</size></i><u>e</u>");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_TRUE(runs[0].style.italic);
  EXPECT_EQ(runs[1].style.size, 20.0f);
  EXPECT_EQ(runs[2].style.size, 30.0f);
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].style.size, 20.0f);
  EXPECT_TRUE(runs[4].style.underline);
  EXPECT_FALSE(runs[4].style.italic);
}

class TextKindsTest : public testing_support::EngineTest {};

// A label reads tags without being told to. "<b>Toilet</b> 3" gives a bold "Toilet" and a plain "
// 3", while Text() still returns the string with its tags. The second text must leave nothing of
// the first one's bold behind.
TEST_F(TextKindsTest, LabelsParseTheirTextAgainAfterEveryChange) {
  auto& label = Create("Board").AddComponent<engine::TextLabel>();
  EXPECT_TRUE(label.Runs().empty());
  label.SetText("<b>Toilet</b> 3");
  EXPECT_EQ(label.Text(), "<b>Toilet</b> 3");
  EXPECT_EQ(label.VisibleText(), "Toilet 3");
  ASSERT_EQ(label.Runs().size(), 2u);
  EXPECT_TRUE(label.Runs()[0].style.bold);
  label.SetText("Toilet 4");
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_FALSE(label.Runs()[0].style.bold);
  // With the switch off, the tags of the next text count as ordinary characters.
  label.SetRichText(false);
  label.SetText("<b>raw</b>");
  EXPECT_EQ(label.VisibleText(), "<b>raw</b>");
}

// UIText starts with rich text off, whereas TextMesh3D starts with it on. Turning the switch on
// after the text was set must change what is visible without a second SetText.
TEST_F(TextKindsTest, PlainUITextShowsTagsUnlessRichTextIsOn) {
  GameObject& object = Create("Caption");
  auto& plain = object.AddComponent<engine::UIText>();
  plain.SetText("<b>Play</b>");
  EXPECT_EQ(plain.VisibleText(), "<b>Play</b>");
  plain.SetRichText(true);
  EXPECT_EQ(plain.VisibleText(), "Play");
  auto& mesh = object.AddComponent<engine::TextMesh3D>();
  mesh.SetText("<color=red>EXIT</color>");
  EXPECT_EQ(mesh.VisibleText(), "EXIT");
  EXPECT_EQ(mesh.Runs()[0].style.color, Color::Red());
  // Each kind is found as itself.
  EXPECT_EQ(object.GetComponent<engine::UIText>(), &plain);
  EXPECT_EQ(object.GetComponent<engine::TextMesh3D>(), &mesh);
  // Null although two other kinds of text sit on the same object: neither passes for a TextLabel.
  EXPECT_EQ(object.GetComponent<engine::TextLabel>(), nullptr);
}

TEST_F(TextKindsTest, ColourSizeAndAlignmentAreTheLabelsOwn) {
  auto& label = Create("Message").AddComponent<engine::TextLabel>();
  EXPECT_EQ(label.Color(), Color::White());
  label.SetColor(Color::Red());
  label.SetFontSize(48);
  label.SetAlignment(engine::TextAlignment::kCenter);
  label.SetText("Anomaly detected! Go back!\n<size=100>↓</size>");
  EXPECT_EQ(label.Color(), Color::Red());
  // The size tag of 100 belongs to its run alone, so the label's own size stays 48.
  EXPECT_EQ(label.FontSize(), 48.0f);
  EXPECT_EQ(label.Alignment(), engine::TextAlignment::kCenter);
  // Runs without a colour of their own take the label's at drawing time.
  EXPECT_FALSE(label.Runs()[0].style.color.has_value());
}

}  // namespace
