/*
 * Checks the Localization component by activating game objects. Each test builds an inactive
 * object, sets the component's fields and the texts, activates it, and then compares the shown
 * text, the alreadyLoaded flag and the captured log. The set-up loads one small table with French
 * as the language, so expected texts are French unless a test changes CurrentLanguage before the
 * activation. The parameterised cases cover letter case, the others cover when a translation
 * happens and what stands in for a missing key, text or text component.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/game/localization/localization_fixture.h"
#include "tests/support/case_name.h"

namespace localization_testing {
namespace {

using engine::LogType;
using Style = Localization::Style;

class TextComponentTest : public LocalizationTest {
 protected:
  void SetUp() override {
    LoadTsv(Tsv({{"Key", "English", "French", "Russian"},
                 {"about", "", "", ""},
                 {"btn_play", "Play", "Jouer", "Играть"},
                 {"Hello", "Hello", "Bonjour", "Привет"},
                 {"mixed", "Été à Ÿport", "Été à Ÿport", "Ёлка и Ѣ"}}),
            "French");
    // Drops whatever the loading logged, so that a test's warning counts start at zero.
    log.Clear();
  }

  // An inactive object with a rich-text label and the component, so fields are set before the
  // first enable.
  Localization& MakeLabel(const std::string& text, const std::string& key,
                          Style style = Style::None) {
    engine::GameObject& object = Create("Label");
    object.SetActive(false);
    label = &object.AddComponent<engine::TextLabel>();
    label->SetText(text);
    Localization& component = object.AddComponent<Localization>();
    component.Key = key;
    component.ForceStyle = style;
    return component;
  }

  // Set by MakeLabel and null before it. A second call in one test replaces the pointer to the
  // first label.
  engine::TextLabel* label = nullptr;
};

// One case: the language made current, the key and style given to the component, and the text the
// label must show after its first enable.
struct StyleCase {
  std::string language;
  std::string key;
  Style style;
  std::string expected;
};

class TextStyleTest : public TextComponentTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TextStyleTest, ShowsTheStyledTextOfTheKey) {
  // Replaces the French left by SetUp. It has to come before SetActive(true), because the
  // component translates during that call.
  Localization::CurrentLanguage = GetParam().language;
  // The label starts with a text that no case expects, so a component that did nothing would fail
  // the comparison.
  Localization& component = MakeLabel("placeholder", GetParam().key, GetParam().style);
  component.gameObject().SetActive(true);
  EXPECT_EQ(label->Text(), GetParam().expected);
  EXPECT_TRUE(component.alreadyLoaded);
}

// The mixed rows go beyond ASCII and the basic alphabets: ÿ and Ÿ lie in different Unicode blocks,
// and Ѣ is outside the modern Russian alphabet. Style::None shows that the table's own capitals
// are kept.
INSTANTIATE_TEST_SUITE_P(
    Styles, TextStyleTest,
    ::testing::Values(StyleCase{"English", "btn_play", Style::Uppercase, "PLAY"},
                      StyleCase{"French", "btn_play", Style::Uppercase, "JOUER"},
                      StyleCase{"Russian", "btn_play", Style::Uppercase, "ИГРАТЬ"},
                      StyleCase{"Russian", "btn_play", Style::Lowercase, "играть"},
                      StyleCase{"French", "btn_play", Style::None, "Jouer"},
                      StyleCase{"French", "mixed", Style::Uppercase, "ÉTÉ À ŸPORT"},
                      StyleCase{"French", "mixed", Style::Lowercase, "été à ÿport"},
                      StyleCase{"Russian", "mixed", Style::Lowercase, "ёлка и ѣ"}),
    [](const ::testing::TestParamInfo<StyleCase>& info) {
      const StyleCase& c = info.param;
      // Language and key repeat between cases: Russian btn_play appears with both Uppercase and
      // Lowercase. The style suffix keeps the names distinct, which GoogleTest requires within a
      // suite.
      const char* style = c.style == Style::Uppercase   ? "Uppercase"
                          : c.style == Style::Lowercase ? "Lowercase"
                                                        : "AsWritten";
      return testing_support::CaseName(c.language + " " + c.key) + style;
    });

TEST_F(TextComponentTest, TranslatesOnceAtTheFirstEnable) {
  Localization& component = MakeLabel("", "btn_play");
  component.gameObject().SetActive(true);
  EXPECT_EQ(label->Text(), "Jouer");

  Localization::CurrentLanguage = "Russian";
  // With the language and the label both changed, a second translation would be visible as
  // "Играть". The next four lines enable the component again in two ways, through its object and
  // through its own flag.
  label->SetText("changed by the game");
  component.gameObject().SetActive(false);
  component.gameObject().SetActive(true);
  component.SetEnabled(false);
  component.SetEnabled(true);
  EXPECT_EQ(label->Text(), "changed by the game");
}

// With an empty Key, the label's "Hello" is looked up instead, and the French column gives
// "Bonjour".
TEST_F(TextComponentTest, WithoutKeyTheLabelTextIsTheKey) {
  Localization& component = MakeLabel("Hello", "");
  component.gameObject().SetActive(true);
  EXPECT_EQ(label->Text(), "Bonjour");
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

// A key that is not in the table does not blank the label: its own text stays and still goes
// through ForceStyle, so "Keep me" becomes "KEEP ME". As there was a text to show, the warning is
// not logged.
TEST_F(TextComponentTest, MissingKeyKeepsTheLabelStyled) {
  Localization& component = MakeLabel("Keep me", "no_such_key", Style::Uppercase);
  component.gameObject().SetActive(true);
  EXPECT_EQ(label->Text(), "KEEP ME");
  EXPECT_EQ(CountLogged(LogType::kWarning, "Localization: No key <no_such_key> defined or found."),
            0u);
  EXPECT_TRUE(component.alreadyLoaded);
}

// With neither a translation nor a label text, the component warns but still counts as loaded. The
// second activation therefore does not look again, and the warning count stays at one.
TEST_F(TextComponentTest, MissingKeyOnAnEmptyLabelWarnsOnceAndIsLoaded) {
  Localization& component = MakeLabel("", "no_such_key");
  component.gameObject().SetActive(true);
  component.gameObject().SetActive(false);
  component.gameObject().SetActive(true);
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(CountLogged(LogType::kWarning, "Localization: No key <no_such_key> defined or found."),
            1u);
  EXPECT_TRUE(component.alreadyLoaded);
}

TEST_F(TextComponentTest, NoKeyAndNoTextWarns) {
  Localization& component = MakeLabel("", "");
  // The warning quotes the object's name, so the name is set before the activation that logs it.
  component.gameObject().SetName("Empty label");
  component.gameObject().SetActive(true);
  EXPECT_TRUE(
      Logged(LogType::kWarning, "Localization: No key or text defined or found in <Empty label>"));
  EXPECT_TRUE(component.alreadyLoaded);
}

// Unlike a missing key, a missing text component leaves alreadyLoaded false, so a later enable
// makes another attempt.
TEST_F(TextComponentTest, WithoutTextFieldItWarnsAndTriesAgainLater) {
  engine::GameObject& object = Create("Bare");
  object.SetActive(false);
  Localization& component = object.AddComponent<Localization>();
  component.Key = "btn_play";
  object.SetActive(true);
  EXPECT_TRUE(Logged(LogType::kWarning, "Localization: No TextField found:  in <Bare>"));
  EXPECT_FALSE(component.alreadyLoaded);

  auto& text = object.AddComponent<engine::UIText>();
  // The object is already active when the text is added, so switching it off and on gives the
  // component the second enable it needs.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(text.Text(), "Jouer");
  EXPECT_TRUE(component.alreadyLoaded);
}

TEST_F(TextComponentTest, ReadsTheFirstTextKindAndWritesThemAll) {
  engine::GameObject& object = Create("Sign");
  object.SetActive(false);
  auto& ui = object.AddComponent<engine::UIText>();
  auto& mesh = object.AddComponent<engine::TextMesh3D>();
  ui.SetText("btn_play");  // read only when there is neither a label nor a mesh
  mesh.SetText("Hello");
  // Key stays empty, so the key comes from a text on the object. The mesh's "Hello" leads to
  // "bonjour" in both components, whereas reading the UIText first would have given "jouer".
  object.AddComponent<Localization>().ForceStyle = Style::Lowercase;
  object.SetActive(true);
  EXPECT_EQ(mesh.Text(), "bonjour");
  EXPECT_EQ(ui.Text(), "bonjour");
}

}  // namespace
}  // namespace localization_testing
