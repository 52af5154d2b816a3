#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/debug.h"

namespace engine {

// The whole engine log of one run in a file, as plain lines ("[warning] ..."), so that the
// terminal can stay quiet. Opening a file keeps the previous run's as "<file>.1" (replacing an
// older one); each holds at most `limit` bytes, and a run that reaches the limit ends its file
// with one line saying so. A file that cannot be opened or written costs one warning on the log
// (and so on the terminal), never the game: the run goes on without it.
class LogFile final : public LogSink {
 public:
  static constexpr std::uintmax_t kLimit = 10u * 1024u * 1024u;

  LogFile() = default;
  ~LogFile() override;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Starts a new file at `path`, creating its folder, and writes every later log line to it
  // until closed (the sink adds itself to the log). False after the one warning when it cannot.
  bool Open(const std::filesystem::path& path, std::uintmax_t limit = kLimit);
  void Close();
  bool IsOpen() const { return _file != nullptr; }
  const std::filesystem::path& Path() const { return _path; }

  void Write(LogType type, std::string_view message) override;

  // Where the game keeps its log: $XDG_STATE_HOME/restroom-loop/restroom-loop.log when the
  // variable holds an absolute path, else ~/.local/state/restroom-loop/restroom-loop.log; empty
  // when neither gives one. Over given environment values (empty = unset).
  static std::filesystem::path DefaultPath(std::string_view xdgStateHome, std::string_view home);
  // The same over the process's environment.
  static std::filesystem::path DefaultPath();
  // Where the previous run's log is kept.
  static std::filesystem::path PreviousPath(const std::filesystem::path& path);

 private:
  void Fail(const std::string& what);

  std::FILE* _file = nullptr;
  std::filesystem::path _path;
  std::uintmax_t _limit = kLimit;
  std::uintmax_t _written = 0;
};

}  // namespace engine
