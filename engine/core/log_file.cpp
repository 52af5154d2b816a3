/*
 * A log sink that writes plain-text lines to a file up to a size limit, keeping the previous run's
 * file beside it. Open rotates the old file, opens a new one and registers the sink; Write closes
 * it again when the limit is reached or writing fails. A non-null file handle means the sink is
 * registered.
 */
#include "engine/core/log_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log_text.h"
#include "engine/core/user_folders.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::string_view kFileName = "restroom-loop.log";
constexpr std::string_view kFull =
    "[warning] Log: this file reached its size limit; the rest of the run is not kept in it.\n";

std::string Shown(const fs::path& path) {
  return EscapeForLog(path.string());
}

}  // namespace

LogFile::~LogFile() {
  Close();
}

bool LogFile::Open(const fs::path& path, std::uintmax_t limit) {
  Close();
  _path = path;
  _limit = limit;
  _written = 0;
  std::error_code ec;
  // A bare file name has no parent, and there is then no folder to create.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    Fail("cannot create the folder " + Shown(path.parent_path()) + " (" + ec.message() + ")");
    return false;
  }
  // The previous run's file is kept whole up to the limit; an older one makes room for it.
  if (fs::is_regular_file(path, ec)) {
    // An error while renaming or trimming is not reported: the log still opens, and mode "w"
    // empties whatever is left at the path.
    const fs::path previous = PreviousPath(path);
    fs::rename(path, previous, ec);
    if (!ec) {
      const std::uintmax_t size = fs::file_size(previous, ec);
      if (!ec && size > limit) fs::resize_file(previous, limit, ec);
    }
  }
  _file = std::fopen(path.c_str(), "w");
  if (!_file) {
    Fail("cannot write " + Shown(path) + " (" + std::strerror(errno) + ")");
    return false;
  }
  Debug::AddSink(*this);
  return true;
}

void LogFile::Close() {
  if (!_file) return;
  Debug::RemoveSink(*this);
  std::fclose(_file);
  _file = nullptr;
}

void LogFile::Write(LogType type, std::string_view message) {
  if (!_file) return;
  std::string line = ConsoleLogSink::Format(type, message, false);
  line += '\n';
  // The closing line always fits, so a full file says why it stops.
  const bool full = _written + line.size() + kFull.size() > _limit;
  // The closing line takes 88 bytes. With a limit of 1000 and 862 written, a 50-byte line still
  // fits exactly; the next line is replaced by the closing one, which ends the file at 1000.
  const std::string_view text = full ? kFull : std::string_view(line);
  // Cleared so that an older error is not reported as the cause of this failure.
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0) {
    const int error = errno;
    Fail("writing " + Shown(_path) + " failed (" +
         (error ? std::strerror(error) : "unknown error") + ")");
    return;
  }
  _written += text.size();
  if (full) Close();
}

void LogFile::Fail(const std::string& what) {
  // Closed first: the warning goes through the log, and so through this sink again.
  Close();
  Debug::LogWarning("Log: " + what + "; the game goes on without its log file.");
}

fs::path LogFile::DefaultPath(std::string_view xdgStateHome, std::string_view home) {
  // An empty folder stays empty instead of becoming a bare file name in the working directory.
  const fs::path folder = GameFolder("Log", "XDG_STATE_HOME", xdgStateHome, home, ".local/state");
  return folder.empty() ? folder : folder / kFileName;
}

fs::path LogFile::DefaultPath() {
  return DefaultPath(EnvironmentValue("XDG_STATE_HOME"), EnvironmentValue("HOME"));
}

fs::path LogFile::PreviousPath(const fs::path& path) {
  fs::path previous = path;
  // Appends to the name itself, so "a.log" becomes "a.log.1"; the / operator would add a path
  // level.
  previous += ".1";
  return previous;
}

}  // namespace engine
