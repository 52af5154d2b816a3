/*
 * Times Localization::AddXML on a generated table of about 1 or 4 MiB in which each key occurs
 * twice. The table is written once to a new temporary folder, which is the resource root while the
 * loop runs and is deleted after it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"
#include "engine/resources/resources.h"
#include "game/localization/localization.h"

namespace {

// An XML table of about `bytes` bytes whose keys are all listed twice (a later entry replaces
// an earlier one), read from a temporary resource folder.
void BM_AddXmlRepeatedKeys(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  const auto bytes = static_cast<std::size_t>(state.range(0));
  std::string half;
  // Growth stops at or just past bytes / 2, so the table exceeds range(0) by less than two entries
  // plus the wrapper.
  for (int k = 0; half.size() < bytes / 2; ++k) {
    half += "<e k=\"key" + std::to_string(k) + "\">text " + std::to_string(k) + "</e>\n";
  }
  const std::string xml = "<game><language english=\"English\" representation=\"en_US\">\n" + half +
                          half + "</language></game>\n";
  std::string pattern = (std::filesystem::temp_directory_path() / "restroom-xml-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::filesystem::path root = pattern;
  // The unnamed stream closes at the semicolon, so the file is complete before AddXML reads it.
  std::ofstream(root / "Table.xml", std::ios::binary) << xml;
  engine::Resources::SetRoot(root);
  for (auto _ : state) Localization::AddXML("Table", "English");
  engine::Resources::ClearRoot();
  std::filesystem::remove_all(root);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_AddXmlRepeatedKeys)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
