#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/rich_text.h"

namespace {

// Every log line goes through the rich-text reader, so hostile text must cost time in proportion
// to its length. Each input is state.range(0) bytes.
std::string Repeat(std::string_view piece, std::size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  text.resize(bytes);
  return text;
}

void Parse(benchmark::State& state, std::string_view piece) {
  const std::string text = Repeat(piece, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// '<' that nothing closes.
void BM_RichTextUnclosedOpenings(benchmark::State& state) {
  Parse(state, "<");
}
BENCHMARK(BM_RichTextUnclosedOpenings)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Tags opened and never closed, with text between them, then closing tags that close nothing.
void BM_RichTextTagsLeftOpen(benchmark::State& state) {
  const std::string open = Repeat("<b>x<color=red>y", static_cast<std::size_t>(state.range(0)) / 2);
  const std::string text = open + Repeat("</i>z", static_cast<std::size_t>(state.range(0)) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseRichText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_RichTextTagsLeftOpen)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// Ordinary text with a few tags, for comparison.
void BM_RichTextPlain(benchmark::State& state) {
  Parse(state, "The <b>door</b> is <color=red>open</color>, go on. ");
}
BENCHMARK(BM_RichTextPlain)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
