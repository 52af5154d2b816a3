#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/localization/localization.h"
#include "tests/support/engine_test.h"

namespace localization_testing {

// Reaches the protected parts of Localization that tests need.
class LocalizationAccess : public Localization {
 public:
  using Localization::init;
};

// A fresh engine, an empty database with the start-up languages, and a private resource folder
// for the resources a test writes.
class LocalizationTest : public testing_support::EngineTest {
 protected:
  LocalizationTest();
  ~LocalizationTest() override;

  // Writes `name` + `extension` into the resource folder, replacing an earlier one.
  void WriteResource(const std::string& name, const std::string& extension,
                     std::string_view content);
  // Writes the table as resource "Table" and reads it with the reader of its extension (".tsv",
  // ".csv" or ".xml") for the language.
  void LoadTable(const std::string& extension, std::string_view content, std::string_view language);
  void LoadTsv(std::string_view content, std::string_view language) {
    LoadTable(".tsv", content, language);
  }
  // The lines that DebugCurrentDatas logs for the language, without its heading.
  std::vector<std::string> TableDump(const std::string& language);
  std::size_t CountLogged(engine::LogType type, const std::string& message) const;
  // Uses the shipped assets instead of the private folder.
  void UseShippedAssets();

  std::filesystem::path root;
};

// Lines joined with LF, cells with TAB.
std::string Tsv(const std::vector<std::vector<std::string>>& lines);

}  // namespace localization_testing
