/*
 * Sends each log message first to the console, if it is on and the level passes, and then to every
 * registered sink. The switches, the console and the sink list share one process-wide state, which
 * the static calls reach through one accessor. The console turns rich-text tags into terminal
 * codes or strips them, while other sinks receive the message with its tags.
 */
#include "engine/core/debug.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/engine_context.h"
#include "engine/core/rich_text.h"

namespace engine {
namespace {

struct LogState {
  ConsoleLogSink console;
  bool consoleEnabled = true;
  LogType consoleLevel = LogType::kLog;
  std::vector<LogSink*> sinks;
};

// Reset puts the console back as a fresh process has it; the sinks stay: each belongs to the
// object that added it and leaves with it.
void ResetLog(LogState& state) {
  state.consoleEnabled = true;
  state.consoleLevel = LogType::kLog;
}

LogState& TheLog() {
  // Hold appends a new state on each call, so the static reference makes sure it is asked only
  // once.
  static LogState& state = EngineContext::Process().Hold<LogState>(&ResetLog);
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::kLog:
      return "";
    case LogType::kWarning:
      return "[warning] ";
    case LogType::kError:
      return "[error] ";
  }
  return "";
}

std::string Ansi(const TextStyle& style) {
  // The leading 0 clears earlier attributes, so a run shows only its own style: bold pure red
  // gives "0;1;38;2;255;0;0" between the escape and the final m.
  std::string code = "\x1b[0";
  if (style.bold) code += ";1";
  if (style.italic) code += ";3";
  if (style.underline) code += ";4";
  if (style.strike) code += ";9";
  if (style.color) {
    const auto c = style.color->ToColor32();
    code += ";38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b);
  }
  return code + "m";
}

}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  LogState& state = TheLog();
  // The comparison relies on LogType being declared from least to most severe. With the level at
  // kWarning, a kLog line skips the console but still reaches the sinks below.
  if (state.consoleEnabled && type >= state.consoleLevel) state.console.Write(type, message);
  // A sink may remove itself while writing; walk a copy of the list.
  const std::vector<LogSink*> sinks = state.sinks;
  for (LogSink* sink : sinks) sink->Write(type, message);
}

void Debug::AddSink(LogSink& sink) {
  TheLog().sinks.push_back(&sink);
}

void Debug::RemoveSink(LogSink& sink) {
  // Drops every entry for this sink, and does nothing if it was never added.
  std::erase(TheLog().sinks, &sink);
}

void Debug::SetConsoleEnabled(bool enabled) {
  TheLog().consoleEnabled = enabled;
}

void Debug::SetConsoleLevel(LogType least) {
  TheLog().consoleLevel = least;
}

// Each stream is tested on its own, once, so sending stderr to a file leaves colours on a terminal
// stdout.
ConsoleLogSink::ConsoleLogSink(std::FILE* out, std::FILE* err)
    : _out(out),
      _err(err),
      _outColours(isatty(fileno(out)) != 0),
      _errColours(isatty(fileno(err)) != 0) {}

std::string ConsoleLogSink::Format(LogType type, std::string_view message, bool colours) {
  std::string line = Prefix(type);
  if (!colours) return line + StripRichText(message);
  // Only the prefix is coloured; the reset after it lets the message start in the terminal's
  // default style.
  if (type == LogType::kWarning) line = "\x1b[33m" + line + "\x1b[0m";
  if (type == LogType::kError) line = "\x1b[31m" + line + "\x1b[0m";
  for (const TextRun& run : ParseRichText(message)) {
    const bool plain = run.style == TextStyle{};
    if (!plain) line += Ansi(run.style);
    line += run.text;
    if (!plain) line += "\x1b[0m";
  }
  return line;
}

void ConsoleLogSink::Write(LogType type, std::string_view message) {
  const bool toErr = type != LogType::kLog;
  std::FILE* stream = toErr ? _err : _out;
  const std::string line = Format(type, message, toErr ? _errColours : _outColours);
  std::fprintf(stream, "%s\n", line.c_str());
  // Flushing per line keeps output from waiting in the buffer if the process ends abruptly.
  std::fflush(stream);
}

LogCapture::LogCapture() {
  Debug::AddSink(*this);
}

LogCapture::~LogCapture() {
  Debug::RemoveSink(*this);
}

void LogCapture::Write(LogType type, std::string_view message) {
  _entries.push_back({type, std::string(message)});
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
  std::vector<std::string> out;
  for (const Entry& e : _entries) {
    if (e.type == type) out.push_back(e.message);
  }
  return out;
}

bool LogCapture::Contains(LogType type, std::string_view message) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return e.type == type && e.message == message; });
}

std::size_t LogCapture::Count(LogType type) const {
  return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                [type](const Entry& e) { return e.type == type; }));
}

}  // namespace engine
