/*
 * Checks how Localization finds and transforms a text once tables are loaded. A lookup tries the
 * current language, then the default one, and finally the caller's fallback with a warning; line
 * break tags and, on request, emoji codes are replaced in the result. The other tests cover adding
 * single entries, comparing the sizes of two languages and dumping a table. Most tests start from
 * the same small table, in which French has only one of the three English entries.
 */
#include <gtest/gtest.h>

#include "tests/game/localization/localization_fixture.h"

namespace localization_testing {
namespace {

using engine::LogType;

class LookupTest : public LocalizationTest {
 protected:
  void SetUp() override {
    // The last two rows stop after the English cell, so French gets no entry for them. The
    // fallback and partial translation tests depend on this.
    LoadTsv(Tsv({{"Key", "English", "French"},
                 {"about", "", ""},
                 {"both", "Hello", "Bonjour"},
                 {"english_only", "Only English"},
                 {"three_lines", "one<br/>two<BR />three"}}),
            "French");
    log.Clear();
  }
};

TEST_F(LookupTest, CurrentLanguageFirstThenTheDefault) {
  EXPECT_EQ(Localization::KeyValue("both"), "Bonjour");
  EXPECT_EQ(Localization::KeyValue("english_only"), "Only English");
  Localization::CurrentLanguage = "German";  // no such table: straight to the default
  EXPECT_EQ(Localization::KeyValue("both"), "Hello");
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

TEST_F(LookupTest, MissingKeyWarnsAndGivesTheEmptyTextOrTheDefault) {
  // The warning names the default language, the last one tried, although French is current here.
  const std::string warning = "Localization: No key <absent> locale: English found in the XML";
  EXPECT_EQ(Localization::KeyValue("absent"), "");
  EXPECT_EQ(CountLogged(LogType::kWarning, warning), 1u);
  // A string literal converts to bool more readily than to std::string, and KeyValue also accepts
  // a bool. These calls show that a literal, a string and a null pointer are each taken as a
  // fallback text.
  EXPECT_EQ(Localization::KeyValue("absent", "Fallback text"), "Fallback text");
  EXPECT_EQ(Localization::KeyValue("absent", std::string("From a string")), "From a string");
  EXPECT_EQ(Localization::KeyValue("absent", static_cast<const char*>(nullptr)), "");
  // One warning from each of the four lookups above: a fallback text does not silence it.
  EXPECT_EQ(CountLogged(LogType::kWarning, warning), 4u);
  EXPECT_EQ(Localization::KeyValue("both", "unused"), "Bonjour");
}

TEST_F(LookupTest, WarningNamesTheDefaultLanguage) {
  // Spanish has no table, so the English text is no longer reachable and the result is empty.
  Localization::DefaultLanguage = "Spanish";
  EXPECT_EQ(Localization::KeyValue("english_only"), "");
  EXPECT_TRUE(Logged(LogType::kWarning,
                     "Localization: No key <english_only> locale: Spanish found in the XML"));
}

struct LineBreakCase {
  std::string text;
  std::string expected;
};

class LineBreakTest : public LocalizationTest,
                      public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(LineBreakTest, TagsBecomeLineBreaks) {
  // This suite does not load the shared table, so k is a new key in an empty database.
  LoadTsv(Tsv({{"Key", "English"}, {"about", ""}, {"k", GetParam().text}}), "English");
  EXPECT_EQ(Localization::KeyValue("k"), GetParam().expected);
}

// Four spellings count as a tag: br in all lower or all upper case, with no space or one space
// before the slash. Mixed case, a missing slash, a space after the slash or two spaces leave the
// text as it is, and so does an unfinished tag at the end.
INSTANTIATE_TEST_SUITE_P(
    Forms, LineBreakTest,
    ::testing::Values(LineBreakCase{"one<br/>two<BR />three", "one\ntwo\nthree"},
                      LineBreakCase{"one<br />two<BR/>three", "one\ntwo\nthree"},
                      LineBreakCase{"<br/><br/>", "\n\n"}, LineBreakCase{"<<br/>>", "<\n>"},
                      LineBreakCase{"a<Br/>b<br>c<br/ >d<BR  />e", "a<Br/>b<br>c<br/ >d<BR  />e"},
                      LineBreakCase{"ends with <br", "ends with <br"}));

TEST_F(LookupTest, EmojisReplaceKnownCodesOnly) {
  Localization::AddEmojisXML(Localization::TextResource{
      R"x(<emojis><e id="lk_smile" emoji="😀" unicode=":)"/><e id="lk_wc" emoji="🚽" unicode="WC"/></emojis>)x"});
  // Adjacent codes each need their own pair of colons, as in ":lk_wc::lk_smile:". An unknown code
  // keeps its colons, and a known name without colons is plain text.
  EXPECT_EQ(Localization::ParseEmojis("a :lk_smile: b :lk_wc::lk_smile: :lk_none: lk_smile"),
            "a 😀 b 🚽😀 :lk_none: lk_smile");
  // GetEmoji takes the code without colons and adds them only when it hands back an unknown one.
  EXPECT_EQ(Localization::GetEmoji("lk_wc"), "🚽");
  EXPECT_EQ(Localization::GetEmoji("lk_none"), ":lk_none:");

  Localization::AddKeyValue("English", "with_emoji", "Go :lk_wc:");
  EXPECT_EQ(Localization::KeyValue("with_emoji", true), "Go 🚽");
  EXPECT_EQ(Localization::KeyValue("with_emoji", false), "Go :lk_wc:");
}

TEST_F(LookupTest, ClearedEmojiTableTakesNewTextsForOldCodes) {
  Localization::AddEmojisXML(Localization::TextResource{
      R"x(<emojis><e id="lk_cleared" emoji="A" unicode="A"/></emojis>)x"});
  // After this the code is unknown again, so the second loading can give it "B". A remembered "A"
  // would show in the last check.
  Localization::ClearEmojis();
  EXPECT_EQ(Localization::GetEmoji("lk_cleared"), ":lk_cleared:");
  Localization::AddEmojisXML(Localization::TextResource{
      R"x(<emojis><e id="lk_cleared" emoji="B" unicode="B"/></emojis>)x"});
  EXPECT_EQ(Localization::ParseEmojis(":lk_cleared:"), "B");
}

TEST_F(LookupTest, AddKeyValueNeedsTheTableAndANewKey) {
  Localization::AddKeyValue("French", "new_key", "Nouveau");
  EXPECT_EQ(Localization::KeyValue("new_key"), "Nouveau");
  // A repeated key throws and keeps the first text, as the last check confirms.
  EXPECT_THROW(Localization::AddKeyValue("French", "new_key", "Encore"), LocalizationError);
  // A language without a table throws as well: AddKeyValue does not create one.
  EXPECT_THROW(Localization::AddKeyValue("German", "new_key", "Neu"), LocalizationError);
  EXPECT_EQ(Localization::KeyValue("new_key"), "Nouveau");
}

TEST_F(LookupTest, PartialTranslationComparesEntryCounts) {
  // French has 1 entry against 3 in English. The two additions below make it 3 against 3, which
  // ends the partial state.
  EXPECT_TRUE(Localization::IsPartiallyTranslated());  // French lacks two of English's entries
  Localization::AddKeyValue("French", "english_only", "Seulement l'anglais");
  Localization::AddKeyValue("French", "three_lines", "un<br/>deux<br/>trois");
  EXPECT_FALSE(Localization::IsPartiallyTranslated());
  Localization::CurrentLanguage = "English";
  // The current and the default language are the same here, so the counts are equal.
  EXPECT_FALSE(Localization::IsPartiallyTranslated());
  Localization::CurrentLanguage = "German";
  // Both tables must exist. This checks a missing current language, and the last lines check a
  // missing default.
  EXPECT_THROW(Localization::IsPartiallyTranslated(), LocalizationError);
  Localization::CurrentLanguage = "French";
  Localization::DefaultLanguage = "Spanish";
  EXPECT_THROW(Localization::IsPartiallyTranslated(), LocalizationError);
}

TEST_F(LookupTest, DebugCurrentDatasLogsTheTableInInsertionOrder) {
  Localization::CurrentLanguage = "English";
  Localization::DebugCurrentDatas();
  // The dump shows stored texts, so the br tags are still there: they are replaced during lookup,
  // not during loading.
  EXPECT_EQ(log.Messages(LogType::kLog),
            (std::vector<std::string>{"Localization: DebugCurrentDatas English", "both Hello",
                                      "english_only Only English",
                                      "three_lines one<br/>two<BR />three"}));
  log.Clear();
  Localization::CurrentLanguage = "Greek";
  Localization::DebugCurrentDatas();
  // The heading is logged even when the language has no table; the error follows as a separate
  // entry of another type.
  EXPECT_EQ(log.Messages(LogType::kLog),
            std::vector<std::string>{"Localization: DebugCurrentDatas Greek"});
  EXPECT_TRUE(Logged(LogType::kError, "Localization: No language <Greek> added in data base "));
}

}  // namespace
}  // namespace localization_testing
