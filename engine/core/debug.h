#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { kLog, kWarning, kError };

// Receives every log line. Sinks are not owned by the log.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogType type, std::string_view message) = 0;
};

// The engine log: three levels, any number of sinks. Messages may carry rich-text tags; each sink
// decides how to show them.
class Debug {
 public:
  static void Log(std::string_view message) { Write(LogType::kLog, message); }
  static void LogWarning(std::string_view message) { Write(LogType::kWarning, message); }
  static void LogError(std::string_view message) { Write(LogType::kError, message); }
  static void Write(LogType type, std::string_view message);

  static void AddSink(LogSink& sink);
  static void RemoveSink(LogSink& sink);

  // The console sink is installed by default; tests and the headless mode may mute it.
  static void SetConsoleEnabled(bool enabled);
  // The least level the console shows (by default every line). The game shows warnings and
  // errors and keeps the rest in its log file (engine::LogFile).
  static void SetConsoleLevel(LogType least);
};

// Writes to stdout (information) and stderr (warnings, errors). On a terminal the colour and bold
// tags become terminal colours; elsewhere all tags are stripped.
class ConsoleLogSink : public LogSink {
 public:
  explicit ConsoleLogSink(std::FILE* out = stdout, std::FILE* err = stderr);
  void Write(LogType type, std::string_view message) override;
  // Exposed for tests: the line as the console would print it.
  static std::string Format(LogType type, std::string_view message, bool colours);

 private:
  std::FILE* _out;
  std::FILE* _err;
  bool _outColours;
  bool _errColours;
};

// Keeps every line in memory, for tests. Registers itself for its lifetime.
class LogCapture : public LogSink {
 public:
  struct Entry {
    LogType type;
    std::string message;
  };

  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogType type, std::string_view message) override;
  const std::vector<Entry>& Entries() const { return _entries; }
  std::vector<std::string> Messages(LogType type) const;
  bool Contains(LogType type, std::string_view message) const;
  std::size_t Count(LogType type) const;
  void Clear() { _entries.clear(); }

 private:
  std::vector<Entry> _entries;
};

}  // namespace engine
