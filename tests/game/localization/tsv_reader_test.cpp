/*
 * Checks how a tab-separated table becomes per-language texts. The first non-blank line names the
 * languages, the next one is skipped, and each later line gives a key with one text per language
 * column. The tests load a table through the fixture, then look at lookups, table dumps and the
 * log. The database, the current language and the debug switch are static members of Localization,
 * so a later read in the same test replaces what an earlier one stored.
 */
#include <gtest/gtest.h>

#include "engine/core/platform.h"
#include "tests/game/localization/localization_fixture.h"

namespace localization_testing {
namespace {

using engine::LogType;

class TsvReaderTest : public LocalizationTest {};

// The about row is on the skipped second line, so it appears in no dump.
const std::string kPlainTable =
    "Key\tEnglish\tFrench\n"
    "about\twhat the text is\tpour qui\n"
    "greet\tHello\tBonjour\n"
    "leave\tBye\tSalut\n";

// The name becomes the suffix of the generated test name, so it must be unique and use only
// letters, digits and underscores.
struct LineEndCase {
  const char* name;
  std::string content;
};

class TsvLineEndTest : public LocalizationTest,
                       public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(TsvLineEndTest, ReadsLikeThePlainTable) {
  LoadTsv(kPlainTable, "French");
  const auto english = TableDump("English");
  const auto french = TableDump("French");
  // Fixes the baseline by value; otherwise two empty dumps would compare equal and the variants
  // would prove nothing.
  ASSERT_EQ(english, (std::vector<std::string>{"greet Hello", "leave Bye"}));

  LoadTsv(GetParam().content, "French");
  EXPECT_EQ(TableDump("English"), english);
  EXPECT_EQ(TableDump("French"), french);
}

// Blank lines do not count as lines: with some before the header and after it, about is still the
// skipped second line. In the padded variant the first leave row stores Bye but no French text,
// because that cell is empty. The second leave row can therefore still supply Salut, while its
// blank English cell leaves Bye alone.
INSTANTIATE_TEST_SUITE_P(
    Variants, TsvLineEndTest,
    ::testing::Values(
        LineEndCase{"CrLf",
                    "Key\tEnglish\tFrench\r\nabout\twhat the text is\tpour qui\r\n"
                    "greet\tHello\tBonjour\r\nleave\tBye\tSalut\r\n"},
        LineEndCase{"CrLfAndBlankLines",
                    "\r\n\r\nKey\tEnglish\tFrench\r\n\r\nabout\twhat the text is\tpour qui\r\n"
                    "\r\n\r\ngreet\tHello\tBonjour\r\n\nleave\tBye\tSalut"},
        LineEndCase{"CrOnly",
                    "Key\tEnglish\tFrench\rabout\twhat the text is\tpour qui\rgreet\tHello\t"
                    "Bonjour\r\rleave\tBye\tSalut\r"},
        LineEndCase{"ByteOrderMarkAndPadding",
                    "\xEF\xBB\xBFKey\t English \tFrench \n"
                    "about\twhat the text is\tpour qui\n"
                    " greet \t Hello\tBonjour\xC2\xA0\n"
                    "leave\tBye \t\tSalut\n"  // the empty cell is French's; "Salut" is beyond
                    "leave\t \tSalut\n"}),    // a duplicate key with empty English text
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TsvReaderTest, TheSecondLineIsNeverRead) {
  LoadTsv(Tsv({{"Key", "English"}, {"looks_like_entry", "Not read"}, {"real", "Read"}}), "English");
  EXPECT_EQ(Localization::KeyValue("real"), "Read");
  EXPECT_EQ(Localization::KeyValue("looks_like_entry"), "");
}

TEST_F(TsvReaderTest, CellsBeyondTheHeaderAreIgnored) {
  Localization::DebugMode = true;
  // The header has two cells, so Extra and More stand in columns without a language and are
  // dropped.
  LoadTsv(Tsv({{"Key", "English"}, {"about", ""}, {"k", "Text", "Extra", "More"}}), "English");
  EXPECT_EQ(Localization::KeyValue("k"), "Text");
  EXPECT_TRUE(Logged(LogType::kLog, "language: 'English' key: 'k' value: 'Text'"));
  for (const std::string& line : log.Messages(LogType::kLog)) {
    if (line.starts_with("language: ")) {
      EXPECT_EQ(line.find("Extra"), std::string::npos) << line;
    }
  }
}

TEST_F(TsvReaderTest, SpaceOnlyTextFallsBackToTheDefaultLanguage) {
  // The spaces are trimmed to nothing and the cell is not stored at all. The lookup finds no
  // French text and falls back to English.
  LoadTsv(Tsv({{"Key", "English", "French"}, {"about", "", ""}, {"k", "English text", "   "}}),
          "French");
  EXPECT_EQ(Localization::KeyValue("k"), "English text");
  EXPECT_TRUE(TableDump("French").empty());
}

TEST_F(TsvReaderTest, KeysAndLanguagesAreEscapedInWarnings) {
  // Control characters and the opening angle bracket appear in the warning as \x1b, \x07 and \x3c.
  // Written raw, ESC could start a terminal control sequence and the bracket a markup tag.
  LoadTsv(Tsv({{"Key", "English\x1b[8m"},
               {"about", ""},
               {"<color=red>k\x1b]0;t\x07", "First"},
               {"<color=red>k\x1b]0;t\x07", "Second"}}),
          "French");
  EXPECT_EQ(CountLogged(LogType::kWarning,
                        "Duplicate key '\\x3ccolor=red>k\\x1b]0;t\\x07' for language "
                        "'English\\x1b[8m'"),
            1u);
}

TEST_F(TsvReaderTest, DuplicateKeyKeepsTheFirstTextAndWarnsOnce) {
  // The second k row ends after its English cell, so only English sees a duplicate and French adds
  // no warning.
  LoadTsv(Tsv({{"Key", "English", "French"},
               {"about", "", ""},
               {"k", "First", "Premier"},
               {"k", "Second"}}),
          "French");
  EXPECT_EQ(Localization::KeyValue("k"), "Premier");
  // Lookups follow CurrentLanguage at once, without another read.
  Localization::CurrentLanguage = "English";
  EXPECT_EQ(Localization::KeyValue("k"), "First");
  EXPECT_EQ(CountLogged(LogType::kWarning, "Duplicate key 'k' for language 'English'"), 1u);
  EXPECT_EQ(log.Count(LogType::kWarning), 1u);
}

TEST_F(TsvReaderTest, ShortLinesEmptyKeysAndEmptyHeaderCellsAreSkipped) {
  // An empty header cell still takes up its column: French remains the fourth cell, so k gets
  // Texte and not the text under the empty header.
  LoadTsv(Tsv({{"Key", "English", "", "French"},
               {"about", "", "", ""},
               {"lonely"},
               {"", "No key"},
               {"k", "Text", "Under no language", "Texte"}}),
          "French");
  EXPECT_EQ(TableDump("English"), std::vector<std::string>{"k Text"});
  EXPECT_EQ(TableDump("French"), std::vector<std::string>{"k Texte"});
  EXPECT_EQ(TableDump("Key"), std::vector<std::string>{});  // the key column's own, empty table
  // An unknown language could also give an empty dump; the absent error shows that the Key table
  // exists.
  EXPECT_FALSE(Logged(LogType::kError, "Localization: No language <Key> added in data base "));
}

TEST_F(TsvReaderTest, SystemLanguageAbsentFromTheHeaderUsesTheDefault) {
  engine::SystemLanguage::Override("Japanese");
  WriteResource("Table", ".tsv", kPlainTable);
  // Without a language argument the system language is taken. It stays current even though the
  // table lacks it, and each lookup falls back to English.
  Localization::AddTSV("Table");
  EXPECT_EQ(Localization::CurrentLanguage, "Japanese");
  EXPECT_TRUE(Logged(LogType::kLog, "Localization: AddTSV path: Table curLanguage: Japanese"));
  EXPECT_EQ(Localization::KeyValue("greet"), "Hello");
  EXPECT_EQ(Localization::KeyValue("leave"), "Bye");
}

TEST_F(TsvReaderTest, MissingResourceLogsInFrenchAndEmptiesTheDatabase) {
  LoadTsv(kPlainTable, "French");
  // A missing file is logged, not thrown, and still changes the current language. The empty lookup
  // below shows that the English fallback from the earlier read is gone too.
  Localization::AddTSV("Missing", "German");
  EXPECT_TRUE(Logged(LogType::kError, "Le fichier TSV n'a pas été trouvé: Missing"));
  EXPECT_EQ(Localization::CurrentLanguage, "German");
  EXPECT_EQ(Localization::KeyValue("greet"), "");
}

TEST_F(TsvReaderTest, EachReadReplacesTheWholeDatabase) {
  LoadTsv(kPlainTable, "French");
  LoadTsv(Tsv({{"Key", "English"}, {"about", ""}, {"other", "Other"}}), "English");
  EXPECT_EQ(Localization::KeyValue("greet"), "");
  EXPECT_EQ(Localization::KeyValue("other"), "Other");
}

TEST_F(TsvReaderTest, DiagnosticLines) {
  Localization::DebugMode = true;
  // French heads two columns but must be announced once. The entry row stops before the second
  // one, so Oui stands.
  LoadTsv(Tsv({{"Key", "French", "Russian", "French"},
               {"about", "", "", ""},
               {"Adult_Popup_Agree", "Oui", "Да"}}),
          "French");
  EXPECT_EQ(CountLogged(LogType::kLog, "Localization: lang added: 'French'"), 1u);
  EXPECT_TRUE(Logged(LogType::kLog, "Localization: lang added: 'Key'"));
  EXPECT_TRUE(Logged(LogType::kLog, "DataBase French hello: Oui"));
  EXPECT_TRUE(Logged(LogType::kLog, "DataBase Russian hello: Да"));
  // Checked before the second read, which logs an error on purpose.
  EXPECT_EQ(log.Count(LogType::kError), 0u);

  LoadTsv(Tsv({{"Key", "English"}, {"about", ""}}), "English");
  EXPECT_TRUE(Logged(LogType::kError, "Russian language not found in database!"));
}

}  // namespace
}  // namespace localization_testing
