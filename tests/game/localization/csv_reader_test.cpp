/*
 * Runs Localization::AddCSV on small tables written to the private resource folder and checks the
 * stored entries through TableDump and KeyValue. It covers what the reader keeps literally, such
 * as spaces and carriage returns, what it ignores, and what makes it throw. The error cases also
 * check that rows read before the throw stay in the database.
 */
#include <gtest/gtest.h>

#include "tests/game/localization/localization_fixture.h"

namespace localization_testing {
namespace {

using engine::LogType;

using CsvReaderTest = LocalizationTest;

TEST_F(CsvReaderTest, ReadsEntriesUntrimmedAndCountsEmptyLines) {
  Localization::DebugMode = true;
  LoadTable(".csv", "Key,English,French\n\n k ,Hello , Bonjour\n\nsolo,Only English\n", "French");
  EXPECT_TRUE(Logged(LogType::kLog, "Localization: AddCSV path: Table curLanguage: French"));
  // The message is language, key and text joined by single spaces. The other spaces belong to the
  // cells " k " and " Bonjour".
  EXPECT_TRUE(Logged(LogType::kLog, "French  k   Bonjour"));
  EXPECT_EQ(TableDump("English"), (std::vector<std::string>{" k  Hello ", "solo Only English"}));
  EXPECT_EQ(TableDump("French"), std::vector<std::string>{" k   Bonjour"});
  // The solo row ends before the French column, so French has no entry for it and the lookup goes
  // to English.
  EXPECT_EQ(Localization::KeyValue("solo"), "Only English");
}

TEST_F(CsvReaderTest, CrLfLeavesACarriageReturnInTheLastLanguage) {
  LoadTable(".csv", "Key,English,Russian\r\nabout,,\r\nk,Hello,Привет\r\n", "Russian");
  // "Russian\r" is not "Russian": the lookup goes to English, whose cells keep no CR.
  EXPECT_EQ(Localization::KeyValue("k"), "Hello");
  EXPECT_EQ(TableDump("Russian\r"), std::vector<std::string>{"k Привет\r"});
  EXPECT_EQ(TableDump("English"), std::vector<std::string>{"k Hello"});
}

struct CsvErrorCase {
  // Used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string content;
  std::vector<std::string> englishAfter;  // what the reading added before the error
};

class CsvErrorTest : public CsvReaderTest, public ::testing::WithParamInterface<CsvErrorCase> {};

TEST_P(CsvErrorTest, StopsTheReadingAndReachesTheCaller) {
  WriteResource("Table", ".csv", GetParam().content);
  EXPECT_THROW(Localization::AddCSV("Table", "English"), LocalizationError);
  EXPECT_EQ(TableDump("English"), GetParam().englishAfter);
}

// In MoreCellsThanHeader, "B" is stored before the surplus "extra" stops the reading, so b is kept
// and c is not reached. In RepeatedKey the first text of a survives.
INSTANTIATE_TEST_SUITE_P(
    Malformed, CsvErrorTest,
    ::testing::Values(
        CsvErrorCase{"RepeatedLanguage", "Key,English,French,English\nabout\na,A\n", {}},
        CsvErrorCase{
            "MoreCellsThanHeader", "Key,English\nabout\na,A\nb,B,extra\nc,C\n", {"a A", "b B"}},
        CsvErrorCase{"TextUnderEmptyHeader", "Key,,English\nabout\na,,A\nb,B,\n", {"a A"}},
        CsvErrorCase{"RepeatedKey", "Key,English\nabout\na,A\na,again\n", {"a A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CsvReaderTest, MissingResourceReachesTheCaller) {
  EXPECT_THROW(Localization::AddCSV("Missing", "English"), LocalizationError);
  EXPECT_EQ(Localization::CurrentLanguage, "English");
}

TEST_F(CsvReaderTest, EmptyCellsAndTrailingCommasAreNotErrors) {
  // Surplus cells are accepted while they are empty, as in "a,A,,". Rows b and short have no
  // English text and add no entry.
  LoadTable(".csv", "Key,English\nabout\na,A,,\nb,\nshort\n", "English");
  EXPECT_EQ(TableDump("English"), std::vector<std::string>{"a A"});
}

}  // namespace
}  // namespace localization_testing
