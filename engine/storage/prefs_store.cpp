#include "engine/storage/prefs_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/debug.h"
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

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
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

// Keeps an unreadable store file for the player instead of overwriting it at the next save.
void MoveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    Debug::LogWarning("PlayerPrefs: " + file.string() + " " + reason +
                      "; starting with default settings. It could not be moved aside (" +
                      ec.message() + "), so the next save replaces it.");
    return;
  }
  Debug::LogWarning("PlayerPrefs: " + file.string() + " " + reason +
                    "; starting with default settings. The file was kept as " + target.string() +
                    ".");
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

bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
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
  const auto it = _values.find(key);
  if (it != _values.end()) {
    it->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
  ForgetUnread(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  ForgetUnread(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  _unread = json::object();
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
  std::error_code ec;
  const fs::file_status status = fs::status(_file, ec);
  if (status.type() == fs::file_type::not_found) return;
  if (ec || !fs::is_regular_file(status)) {
    Debug::LogWarning("PlayerPrefs: " + _file.string() +
                      " is not a readable file; starting with default settings.");
    return;
  }

  std::ifstream in(_file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    MoveAside(_file, "could not be read");
    return;
  }
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    MoveAside(_file, std::string("is not valid JSON (") + e.what() + ")");
    return;
  }
  if (!root.is_object()) {
    MoveAside(_file, "does not hold a JSON object");
    return;
  }
  for (const Section& s : kSections) {
    const auto section = root.find(s.name);
    if (section != root.end() && !section->is_object()) {
      MoveAside(_file, Quoted(s.name) + " is not a JSON object");
      return;
    }
  }
  LoadSections(root);
}

void PrefsStore::LoadSections(const json& root) {
  for (const auto& [name, content] : root.items()) {
    const Section* section = FindSection(name);
    if (!section) {
      Debug::LogWarning("PlayerPrefs: " + _file.string() + ": unknown member " + Quoted(name) +
                        " ignored (kept in the file).");
      _unread[name] = content;
      continue;
    }
    for (const auto& [key, raw] : content.items()) {
      std::optional<Value> value = Decode(section->kind, raw);
      std::string problem;
      if (!value) {
        problem = std::string("is not ") + KindName(section->kind);
      } else if (HasKey(key)) {
        problem = "is also stored with another type";
      } else {
        _values.emplace(key, std::move(*value));
        continue;
      }
      Debug::LogWarning("PlayerPrefs: " + _file.string() + ": " + Quoted(key) + " in " +
                        Quoted(name) + " " + problem + "; skipped (kept in the file).");
      _unread[name][key] = raw;
    }
  }
}

std::string PrefsStore::Serialize() const {
  json root = _unread;
  for (const Section& s : kSections) {
    json& section = root[s.name];
    if (!section.is_object()) section = json::object();
  }
  for (const auto& [key, value] : _values) {
    if (const int* i = std::get_if<int>(&value)) {
      root["ints"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      root["floats"][key] = EncodeFloat(*f);
    } else {
      root["strings"][key] = std::get<std::string>(value);
    }
  }
  // Keys and values are meant to be UTF-8; stray bytes become U+FFFD instead of failing the save.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool PrefsStore::Save() {
  if (_file.empty()) return true;
  const std::string text = Serialize();
  const fs::path folder = _file.has_parent_path() ? _file.parent_path() : fs::path(".");
  const auto fail = [&](const std::string& what, int error) {
    Debug::LogError("PlayerPrefs: could not save " + _file.string() + ": " + what + " (" +
                    std::strerror(error) +
                    "). The settings are kept in memory; the file on disk is unchanged.");
    return false;
  };

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + folder.string(), ec.value());

  std::string temporary = (folder / (_file.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail("cannot create a temporary file", errno);
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return fail("cannot write " + temporary, error);
  }

  if (_beforeReplace && !_beforeReplace(temporary)) {
    Debug::LogError("PlayerPrefs: the save of " + _file.string() +
                    " stopped before replacing the file; the file on disk is unchanged.");
    return false;
  }

  if (::rename(temporary.c_str(), _file.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return fail("cannot replace the file", error);
  }
  if (!SyncFolder(folder)) {
    Debug::LogWarning("PlayerPrefs: saved " + _file.string() +
                      ", but its folder could not be flushed to disk (" + std::strerror(errno) +
                      ").");
  }
  return true;
}

}  // namespace engine
