/*
 * Gives each localization test a private temporary folder as its resource root, and puts the
 * static state of Localization back to its start values before and after the test. Tests write a
 * resource into the folder, load it with the reader that its extension selects, and read the
 * result back through lookups or the log.
 */
#include "tests/game/localization/localization_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/resources/resources.h"

namespace localization_testing {
namespace {

void ResetLocalization() {
  LocalizationAccess::init();
  Localization::ClearEmojis();
  Localization::DebugMode = false;
  Localization::DefaultLanguage = "English";
  Localization::CurrentLanguage = "English";
  Localization::CountryCode = "en";
}

}  // namespace

LocalizationTest::LocalizationTest() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, and the counter separates tests
  // within one process.
  root = std::filesystem::temp_directory_path() /
         ("restroom_localization_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(root);
  engine::Resources::SetRoot(root);
  engine::SystemLanguage::ClearOverride();
  ResetLocalization();
}

LocalizationTest::~LocalizationTest() {
  ResetLocalization();
  engine::Resources::ClearRoot();
  // With an error code remove_all reports a failed deletion instead of throwing, which in a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void LocalizationTest::WriteResource(const std::string& name, const std::string& extension,
                                     std::string_view content) {
  // Resources are loaded by name without extension, so an older "Table.csv" must go before
  // "Table.tsv" is written, or both would answer to "Table".
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path().stem() == name) std::filesystem::remove(entry.path());
  }
  std::ofstream out(root / (name + extension), std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void LocalizationTest::LoadTable(const std::string& extension, std::string_view content,
                                 std::string_view language) {
  WriteResource("Table", extension, content);
  if (extension == ".tsv") {
    Localization::AddTSV("Table", language);
  } else if (extension == ".csv") {
    Localization::AddCSV("Table", language);
  } else {
    Localization::AddXML("Table", language);
  }
}

std::vector<std::string> LocalizationTest::TableDump(const std::string& language) {
  // The dump covers the current language, so that is swapped for the call and then restored. The
  // log is cleared before and after: check earlier messages before calling this.
  const std::string saved = Localization::CurrentLanguage;
  Localization::CurrentLanguage = language;
  log.Clear();
  Localization::DebugCurrentDatas();
  Localization::CurrentLanguage = saved;
  std::vector<std::string> lines = log.Messages(engine::LogType::kLog);
  if (!lines.empty()) lines.erase(lines.begin());
  log.Clear();
  return lines;
}

std::size_t LocalizationTest::CountLogged(engine::LogType type, const std::string& message) const {
  std::size_t count = 0;
  for (const auto& entry : log.Entries()) {
    if (entry.type == type && entry.message == message) ++count;
  }
  return count;
}

void LocalizationTest::UseShippedAssets() {
  engine::Resources::ClearRoot();
}

std::string Tsv(const std::vector<std::vector<std::string>>& lines) {
  std::string out;
  for (const auto& cells : lines) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) out += '\t';
      out += cells[i];
    }
    out += '\n';
  }
  return out;
}

}  // namespace localization_testing
