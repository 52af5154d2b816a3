#include "engine/storage/prefs_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/debug.h"
#include "engine/core/log_text.h"
#include "engine/core/utf8.h"
#include "engine/storage/json_limits.h"
#include "engine/storage/number_text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Kind { kInt, kFloat, kString };

struct Section {
  const char* name;
  Kind kind;
};
constexpr std::array<Section, 3> kSections{{
    {"ints", Kind::kInt},
    {"floats", Kind::kFloat},
    {"strings", Kind::kString},
}};

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

const Section* FindSection(std::string_view name) {
  for (const Section& s : kSections) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// Outside text, quoted and escaped for the log.
std::string Quoted(std::string_view text) {
  return '"' + EscapeForLog(text) + '"';
}

std::string Shown(const fs::path& path) {
  return EscapeForLog(path.string());
}

// The double that the float's shortest text reads as: what the file shows for the float.
double ShortestDouble(float value) {
  const std::string text = FloatToText(value);
  double d = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  return ShortestDouble(value);
}

// Undoes EncodeFloat exactly. Rounding the decimal to a double and then to a float can, in rare
// cases, land one float away from the one written, so the neighbours are checked too. A number
// typed by a person simply rounds to the nearest float.
float FloatFromDouble(double d) {
  const float nearest = static_cast<float>(d);
  const float inf = std::numeric_limits<float>::infinity();
  for (const float candidate :
       {nearest, std::nextafter(nearest, -inf), std::nextafter(nearest, inf)}) {
    if (std::isfinite(candidate) && ShortestDouble(candidate) == d) return candidate;
  }
  return nearest;
}

std::optional<PrefsStore::Value> Decode(Kind kind, const json& v) {
  switch (kind) {
    case Kind::kInt:
      if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
          return static_cast<int>(u);
        }
      } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
          return static_cast<int>(i);
        }
      }
      return std::nullopt;
    case Kind::kFloat:
      if (v.is_number()) {
        const double d = v.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        // The shortest text of the largest float reads as slightly more than it; only what
        // would round to infinity is out of range.
        const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::abs(d) >= roundsToInfinity) return std::nullopt;
        if (std::abs(d) > kMax) return static_cast<float>(std::copysign(kMax, d));
        return FloatFromDouble(d);
      }
      if (v == kNaN) return std::numeric_limits<float>::quiet_NaN();
      if (v == kInfinity) return std::numeric_limits<float>::infinity();
      if (v == kMinusInfinity) return -std::numeric_limits<float>::infinity();
      return std::nullopt;
    case Kind::kString:
      if (v.is_string()) return v.get<std::string>();
      return std::nullopt;
  }
  return std::nullopt;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kInt:
      return "a 32-bit integer";
    case Kind::kFloat:
      return "a float";
    case Kind::kString:
      return "a string";
  }
  return "";
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text.data(), n);
}

// When this process started (to the kernel's clock tick), or none when /proc cannot tell.
// Temporary files older than that cannot belong to a save of this process.
std::optional<std::chrono::system_clock::time_point> ProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string text;
  std::getline(in, text);
  // The second field, the program's name in parentheses, may hold spaces and parentheses itself.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string skipped;
  for (int field = 3; field < 22; ++field) fields >> skipped;
  unsigned long long ticks = 0;  // field 22: clock ticks from boot to the start
  const long hz = ::sysconf(_SC_CLK_TCK);
  timespec sinceBoot{};
  if (!(fields >> ticks) || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) {
    return std::nullopt;
  }
  using std::chrono::nanoseconds;
  const nanoseconds now = std::chrono::seconds(sinceBoot.tv_sec) + nanoseconds(sinceBoot.tv_nsec);
  const nanoseconds started(static_cast<long long>(ticks * (1'000'000'000ULL / hz)));
  return std::chrono::system_clock::now() -
         std::chrono::duration_cast<std::chrono::system_clock::duration>(now - started);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::DecodeAt(text, i);
    if (d.length == 0) return false;
    i += d.length;
  }
  return true;
}

// Bytes that are not UTF-8 inside the strings of a store file (a key or text written by another
// program) would make the JSON reader refuse the whole file. Before reading, each such byte b is
// carried as the code point base + b - 0x80 of a block of plane 16's private use area that the
// file uses nowhere (neither as UTF-8 nor as a \u escape); after reading, the block's code points
// are turned back into the bytes. So the entries that hold them come back byte for byte.
constexpr char32_t kPrivatePlane = 0x100000;
constexpr char32_t kBlockSize = 0x400;  // the code points of one high surrogate
constexpr int kBlocks = 64;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text with its stray bytes carried, and the block's first code point; none when the text
// has no stray bytes in its strings, or uses every block itself (it is then read as it is).
std::optional<std::pair<std::string, char32_t>> CarryStrayBytes(std::string_view text) {
  bool used[kBlocks] = {};
  bool stray = false;
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inString) {
      inString = c == '"';
      ++i;
    } else if (c == '"') {
      inString = false;
      ++i;
    } else if (c == '\\') {
      // \uXXXX naming a high surrogate of plane 16 uses its block.
      if (i + 5 < text.size() && text[i + 1] == 'u') {
        int value = 0;
        for (std::size_t k = 2; k < 6 && value >= 0; ++k) {
          const int digit = HexDigit(text[i + k]);
          value = digit < 0 ? -1 : value * 16 + digit;
        }
        if (value >= 0xDBC0 && value <= 0xDBFF) used[value - 0xDBC0] = true;
      }
      i += 2;
    } else {
      const utf8::Decoded d = utf8::DecodeAt(text, i);
      if (d.length == 0) {
        stray = true;
        ++i;
      } else {
        if (d.codePoint >= kPrivatePlane) used[(d.codePoint - kPrivatePlane) / kBlockSize] = true;
        i += d.length;
      }
    }
  }
  if (!stray) return std::nullopt;
  int block = 0;
  while (block < kBlocks && used[block]) ++block;
  if (block == kBlocks) return std::nullopt;
  const char32_t base = kPrivatePlane + static_cast<char32_t>(block) * kBlockSize;

  std::string carried;
  carried.reserve(text.size() + text.size() / 2);
  inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inString || c == '"' || c == '\\') {
      const std::size_t n = inString && c == '\\' ? std::min<std::size_t>(2, text.size() - i) : 1;
      if (c == '"') inString = !inString;
      carried.append(text.substr(i, n));
      i += n;
      continue;
    }
    const std::size_t length = utf8::DecodeAt(text, i).length;
    if (length == 0) {
      utf8::Append(carried, base + static_cast<unsigned char>(c) - 0x80);
      ++i;
    } else {
      carried.append(text.substr(i, length));
      i += length;
    }
  }
  return std::pair{std::move(carried), base};
}

// Undoes CarryStrayBytes in one string.
std::string DropCarryText(std::string_view text, char32_t base) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::DecodeAt(text, i);
    if (d.length == 4 && d.codePoint >= base && d.codePoint < base + 0x80) {
      out += static_cast<char>(d.codePoint - base + 0x80);
    } else {
      out.append(text.substr(i, std::max<std::size_t>(d.length, 1)));
    }
    i += std::max<std::size_t>(d.length, 1);
  }
  return out;
}

// Undoes CarryStrayBytes in every key and string of a parsed file (nested no deeper than
// kMaxJsonDepth, so the recursion is bounded).
json DropCarry(const json& value, char32_t base) {
  if (value.is_string()) return DropCarryText(value.get_ref<const std::string&>(), base);
  if (value.is_array()) {
    json out = json::array();
    for (const json& item : value) out.push_back(DropCarry(item, base));
    return out;
  }
  if (value.is_object()) {
    json out = json::object();
    for (const auto& [key, item] : value.items())
      out[DropCarryText(key, base)] = DropCarry(item, base);
    return out;
  }
  return value;
}

// True when every key and string of the value is UTF-8.
bool AllUtf8(const json& value) {
  if (value.is_string()) return IsUtf8(value.get_ref<const std::string&>());
  if (value.is_array()) {
    for (const json& item : value) {
      if (!AllUtf8(item)) return false;
    }
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (!IsUtf8(key) || !AllUtf8(item)) return false;
    }
  }
  return true;
}

// Keeps an unreadable store file for the player instead of overwriting it at the next save.
void MoveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    Debug::LogWarning("PlayerPrefs: " + Shown(file) + " " + reason +
                      "; starting with default settings. It could not be moved aside (" +
                      ec.message() + "), so the next save replaces it.");
    return;
  }
  Debug::LogWarning("PlayerPrefs: " + Shown(file) + " " + reason +
                    "; starting with default settings. The file was kept as " + Shown(target) +
                    ".");
}

// What a store file holds: the values the store takes, and the rest in the file's own layout.
struct Contents {
  std::map<std::string, PrefsStore::Value, std::less<>> values;
  nlohmann::json unread = nlohmann::json::object();
};

// Sorts the members of a parsed file into `contents`; with `warn`, every entry left unread is
// named in a warning.
void TakeSections(const fs::path& file, const json& root, bool warn, Contents& contents) {
  for (const auto& [name, content] : root.items()) {
    const Section* section = FindSection(name);
    if (!section) {
      if (warn) {
        Debug::LogWarning("PlayerPrefs: " + Shown(file) + ": unknown member " + Quoted(name) +
                          " ignored (kept in the file).");
      }
      contents.unread[name] = content;
      continue;
    }
    for (const auto& [key, raw] : content.items()) {
      std::optional<PrefsStore::Value> value;
      std::string problem;
      if (!IsUtf8(key)) {
        // No key the game can set names it.
        problem = "is not valid UTF-8";
      } else if (!(value = Decode(section->kind, raw))) {
        problem = std::string("is not ") + KindName(section->kind);
      } else if (contents.values.find(key) != contents.values.end()) {
        problem = "is also stored with another type";
      } else {
        contents.values.emplace(key, std::move(*value));
        continue;
      }
      if (warn) {
        Debug::LogWarning("PlayerPrefs: " + Shown(file) + ": " + Quoted(key) + " in " +
                          Quoted(name) + " " + problem + "; skipped (kept in the file).");
      }
      contents.unread[name][key] = raw;
    }
  }
}

enum class ReadResult { kRead, kMissing, kNotAFile, kCorrupt };

// Reads a store file. kCorrupt says why in `problem`; the caller sets the file aside.
ReadResult ReadContents(const fs::path& file, bool warn, Contents& contents, std::string& problem) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return ReadResult::kMissing;
  if (ec || !fs::is_regular_file(status)) return ReadResult::kNotAFile;

  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    problem = "could not be read";
    return ReadResult::kCorrupt;
  }
  if (JsonNestingDepth(text) > static_cast<std::size_t>(PrefsStore::kMaxDepth)) {
    problem =
        "nests arrays or objects deeper than " + std::to_string(PrefsStore::kMaxDepth) + " levels";
    return ReadResult::kCorrupt;
  }
  json root;
  try {
    if (const auto carried = CarryStrayBytes(text)) {
      root = DropCarry(json::parse(carried->first), carried->second);
    } else {
      root = json::parse(text);
    }
  } catch (const json::exception& e) {
    // Parse errors, and numbers too large for any type (1e400), which the library reports as
    // out of range.
    problem = "is not valid JSON (" + EscapeForLog(e.what()) + ")";
    return ReadResult::kCorrupt;
  }
  if (!root.is_object()) {
    problem = "does not hold a JSON object";
    return ReadResult::kCorrupt;
  }
  for (const Section& s : kSections) {
    const auto section = root.find(s.name);
    if (section != root.end() && !section->is_object()) {
      problem = Quoted(s.name) + " is not a JSON object";
      return ReadResult::kCorrupt;
    }
  }
  TakeSections(file, root, warn, contents);
  return ReadResult::kRead;
}

// A string of JSON text with its bytes as they are: the entries of a loaded file that are not
// UTF-8 are written back byte for byte (the library would replace such bytes).
void AppendRawString(std::string_view text, std::string& out) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[static_cast<unsigned char>(c) >> 4];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendRaw(const json& value, std::string& out) {
  if (value.is_string()) {
    AppendRawString(value.get_ref<const std::string&>(), out);
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ',';
      AppendRaw(value[i], out);
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ',';
      first = false;
      AppendRawString(key, out);
      out += ':';
      AppendRaw(item, out);
    }
    out += '}';
  } else {
    out += value.dump();
  }
}

std::string Compact(const json& value) {
  if (!AllUtf8(value)) {
    std::string out;
    AppendRaw(value, out);
    return out;
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The file's text: one member per line, one entry of a section per line. Values are written
// compactly, so an unknown entry nested deeply stays as small as it was read.
std::string Serialize(const Contents& contents) {
  json root = contents.unread;
  for (const Section& s : kSections) {
    json& section = root[s.name];
    if (!section.is_object()) section = json::object();
  }
  for (const auto& [key, value] : contents.values) {
    if (const int* i = std::get_if<int>(&value)) {
      root["ints"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      root["floats"][key] = EncodeFloat(*f);
    } else {
      root["strings"][key] = std::get<std::string>(value);
    }
  }
  // Entries read with bytes that are not UTF-8 go back as they came (Set refuses such keys).
  std::string text = "{\n";
  bool firstMember = true;
  for (const auto& [name, member] : root.items()) {
    if (!firstMember) text += ",\n";
    firstMember = false;
    text += "  " + Compact(name) + ": ";
    if (!FindSection(name) || member.empty()) {
      text += Compact(member);
      continue;
    }
    text += "{\n";
    bool firstEntry = true;
    for (const auto& [key, value] : member.items()) {
      if (!firstEntry) text += ",\n";
      firstEntry = false;
      text += "    " + Compact(key) + ": " + Compact(value);
    }
    text += "\n  }";
  }
  text += "\n}\n";
  return text;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a save replaces: the end of the chain of symbolic links the path names, so that the
// links keep pointing at the saved settings. Empty when the chain loops or cannot be read.
fs::path SaveTarget(const fs::path& file) {
  fs::path target = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::symlink) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return {};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return {};
}

const char* NotAFileName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

// An open folder, locked against other games' saves while this object lives.
class FolderLock {
 public:
  // How long a save waits for another game's save to finish.
  static constexpr std::chrono::seconds kPatience{5};

  explicit FolderLock(const fs::path& folder)
      : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (_fd < 0) {
      _error = errno;
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
        _error = errno;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _locked = true;
  }
  ~FolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Locked() const { return _locked; }
  int Error() const { return _error; }
  // Flushes the folder's entries (a rename) to disk.
  bool Sync() const { return ::fsync(_fd) == 0; }

 private:
  int _fd;
  bool _locked = false;
  int _error = 0;
};

// Removes "<name>.tmp-*" regular files older than this process: what saves interrupted by a
// crash or a power cut left behind. Runs under the folder lock, so no other game is writing one.
void RemoveLeftovers(const fs::path& folder, const std::string& name) {
  const std::optional<std::chrono::system_clock::time_point> started = ProcessStart();
  if (!started) return;
  const std::string prefix = name + ".tmp-";
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.rfind(prefix, 0) != 0) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto written = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    if (written >= *started) continue;
    std::error_code entryError;
    if (fs::remove(it->path(), entryError)) {
      Debug::Log("PlayerPrefs: removed " + Shown(it->path()) + ", left by an interrupted save.");
    }
  }
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
  Load();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PrefsStore::Set(std::string_view key, Value value) {
  if (!IsUtf8(key)) {
    // Written to the file, such a key would come back as another (its stray bytes replaced).
    Debug::LogWarning("PlayerPrefs: the key " + Quoted(key) +
                      " is not valid UTF-8; the value was not stored.");
    return;
  }
  const auto it = _values.find(key);
  if (it != _values.end()) {
    it->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
  ForgetUnread(key);
  _changed.emplace(key);
  if (_saving) _changedDuringSave.emplace(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  ForgetUnread(key);
  _changed.emplace(key);
  if (_saving) _changedDuringSave.emplace(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  _unread = json::object();
  _changed.clear();
  _deletedAll = true;
}

void PrefsStore::ForgetUnread(std::string_view key) {
  if (_unread.empty()) return;
  for (const Section& s : kSections) {
    const auto section = _unread.find(s.name);
    if (section != _unread.end()) section->erase(std::string(key));
  }
}

void PrefsStore::Load() {
  if (_file.empty()) return;
  Contents contents;
  std::string problem;
  switch (ReadContents(_file, true, contents, problem)) {
    case ReadResult::kMissing:
      return;
    case ReadResult::kNotAFile:
      Debug::LogWarning("PlayerPrefs: " + Shown(_file) +
                        " is not a readable file; starting with default settings.");
      return;
    case ReadResult::kCorrupt:
      MoveAside(_file, problem);
      return;
    case ReadResult::kRead:
      _values = std::move(contents.values);
      _unread = std::move(contents.unread);
      return;
  }
}

void PrefsStore::MergeInto(Values& values, json& unread) const {
  if (_deletedAll) {
    values.clear();
    unread = json::object();
  }
  for (const std::string& key : _changed) {
    values.erase(key);
    for (const Section& s : kSections) {
      const auto section = unread.find(s.name);
      if (section != unread.end()) section->erase(key);
    }
    const auto own = _values.find(key);
    if (own != _values.end()) values.insert(*own);
  }
}

bool PrefsStore::Save() {
  // A save asked for while one runs (from its hook: a quit in the middle of it) is made right
  // after it, with whatever changed meanwhile.
  if (_saving) {
    _saveAgain = true;
    return true;
  }
  _saving = true;
  bool saved = false;
  do {
    _saveAgain = false;
    saved = SaveOnce();
  } while (saved && _saveAgain);
  _saving = false;
  _changedDuringSave.clear();
  return saved;
}

bool PrefsStore::SaveOnce() {
  if (_file.empty()) return true;
  const auto fail = [&](const std::string& what, int error) {
    Debug::LogError("PlayerPrefs: could not save " + Shown(_file) + ": " + what +
                    (error != 0 ? std::string(" (") + std::strerror(error) + ")" : "") +
                    ". The settings are kept in memory; the file on disk is unchanged.");
    return false;
  };

  const fs::path target = SaveTarget(_file);
  if (target.empty()) return fail("its symbolic links cannot be followed", ELOOP);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status)) {
    return fail(std::string("it is ") + NotAFileName(status.type()) +
                    ", not a regular file, and is never replaced",
                0);
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + Shown(folder), ec.value());

  const FolderLock lock(folder);
  if (!lock.Locked()) {
    return fail(lock.Error() == EWOULDBLOCK
                    ? "another running game kept its folder locked for " +
                          std::to_string(FolderLock::kPatience.count()) + " seconds"
                    : "cannot lock its folder " + Shown(folder),
                lock.Error() == EWOULDBLOCK ? 0 : lock.Error());
  }
  if (!_leftoversCleaned) {
    RemoveLeftovers(folder, target.filename().string());
    _leftoversCleaned = true;
  }

  // What the file holds now (another game may have saved since), with this store's changes.
  Contents merged;
  std::string problem;
  if (ReadContents(target, false, merged, problem) == ReadResult::kCorrupt) {
    MoveAside(target, problem);
    merged = Contents{};
  }
  MergeInto(merged.values, merged.unread);
  const std::string text = Serialize(merged);

  std::string temporary = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail("cannot create a temporary file", errno);
  struct stat old {};
  bool written = (::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                 WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return fail("cannot write " + Shown(temporary), error);
  }

  if (_beforeReplace && !_beforeReplace(temporary)) {
    Debug::LogError("PlayerPrefs: the save of " + Shown(_file) +
                    " stopped before replacing the file; the file on disk is unchanged.");
    return false;
  }

  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return fail("cannot replace the file", error);
  }
  if (!lock.Sync()) {
    Debug::LogWarning("PlayerPrefs: saved " + Shown(_file) +
                      ", but its folder could not be flushed to disk (" + std::strerror(errno) +
                      ").");
  }
  // What changed while this save ran is newer than what it wrote: it stays, still to be saved.
  for (const std::string& key : _changedDuringSave) {
    if (const auto it = _values.find(key); it != _values.end()) {
      merged.values.insert_or_assign(key, it->second);
    } else {
      merged.values.erase(key);
    }
  }
  _values = std::move(merged.values);
  _unread = std::move(merged.unread);
  _changed = std::move(_changedDuringSave);
  _changedDuringSave.clear();
  _deletedAll = false;
  return true;
}

}  // namespace engine
