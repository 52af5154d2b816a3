/*
 * Turns a run's input into text and back, and feeds parsed events to an engine::InputFeed. While
 * recording, a RecordingFeed sits in front of the real feed, adds what passes through to one
 * frame's event list and hands it on; Save writes the frames through Text. For playback, Load
 * reads the file, Parse checks and rebuilds the frames, and Feed repeats an event as a call on the
 * feed. Text and Parse share kTags, so a line's layout is set in one place.
 */
#include "app/autoplay/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/log_text.h"
#include "engine/input/key_code.h"

namespace app {
namespace {

using Kind = InputRecording::Kind;

constexpr std::string_view kHeader = "restroom-loop input recording ";
// Finger ids are the slots of the fingers down at once, lowest free first, as the desktop
// numbers them: no screen reports this many. A replay holds at most this many fingers.
constexpr int kFingers = 64;

struct Tag {
  Kind kind;
  std::string_view name;
  int floats;  // how many numbers follow the code (and the part)
  bool hasCode;
  bool hasPart = false;  // a gamepad's axis or button after its id
};
// One row per kind, found by Text through the kind and by Parse through the name. Names must stay
// unique, and the flags say which values follow, in the order code, part, floats: the "pa" row
// gives "pa 0 1 0x1p-1".
constexpr Tag kTags[] = {
    {Kind::kKeyDown, "k+", 0, true},
    {Kind::kKeyUp, "k-", 0, true},
    {Kind::kMouseTo, "m", 2, false},
    {Kind::kMouseBy, "d", 2, false},
    {Kind::kButtonDown, "b+", 0, true},
    {Kind::kButtonUp, "b-", 0, true},
    {Kind::kTouchDown, "t+", 2, true},
    {Kind::kTouchMove, "t~", 2, true},
    {Kind::kTouchUp, "t-", 2, true},
    {Kind::kTouchCancel, "tc", 0, true},
    {Kind::kPadConnect, "p+", 0, true},
    {Kind::kPadDisconnect, "p-", 0, true},
    {Kind::kPadAxis, "pa", 1, true, true},
    {Kind::kPadButtonDown, "pb+", 0, true, true},
    {Kind::kPadButtonUp, "pb-", 0, true, true},
};

bool IsPad(Kind kind) {
  return kind == Kind::kPadConnect || kind == Kind::kPadDisconnect || kind == Kind::kPadAxis ||
         kind == Kind::kPadButtonDown || kind == Kind::kPadButtonUp;
}

// A kind without a row gets the first one, so a new kind needs its own row or Text would write it
// as a key press.
const Tag& TagOf(Kind kind) {
  for (const Tag& tag : kTags) {
    if (tag.kind == kind) return tag;
  }
  return kTags[0];
}

// to_chars writes hexadecimal without a "0x" and puts a minus first, so the sign is taken off and
// written ahead of the prefix: -0.5 becomes "1p-1" and then "-0x1p-1". signbit, unlike a
// comparison with zero, keeps the sign of -0.0.
std::string Hex(float value) {
  char buffer[64];
  const bool negative = std::signbit(value);
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::hex);
  return (negative ? "-0x" : "0x") + std::string(buffer, result.ptr);
}

// Splits on spaces alone, so a tab stays inside a word and a run of spaces counts as one gap. The
// words are views into the caller's text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A finite hexadecimal float written as "0x...".
std::optional<float> ParseHexFloat(std::string_view word) {
  bool negative = false;
  // The minus stands before the "0x" and from_chars knows no such prefix, so both are taken off by
  // hand.
  if (word.starts_with('-')) {
    negative = true;
    word.remove_prefix(1);
  }
  if (!word.starts_with("0x")) return std::nullopt;
  word.remove_prefix(2);
  // from_chars would take a second sign after the "0x".
  if (word.starts_with('-')) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::hex);
  // The whole word must be used up, so "0x1p-6z" is refused. from_chars also reads "inf" and
  // "nan", which isfinite turns away.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

// An empty word, a leading space or plus, characters left over and a number too large for T all
// give nothing. With T unsigned a minus is refused as well.
template <class T>
std::optional<T> ParseWhole(std::string_view word, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

// Writes the lines in the order Parse insists on: header, seed, frames with their events beneath
// them, end. Each line is closed by a newline, which is how Parse tells a complete last line from
// one cut short.
std::string InputRecording::Text() const {
  std::string text = std::string(kHeader) + std::to_string(kVersion) + "\n";
  text += "seed " + std::to_string(seed) + "\n";
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about " " + a temporary here.
  const auto field = [&text](const std::string& value) {
    text += ' ';
    text += value;
  };
  for (const Frame& frame : frames) {
    text += "f " + Hex(frame.seconds) + "\n";
    for (const Event& event : frame.events) {
      const Tag& tag = TagOf(event.kind);
      text += tag.name;
      if (tag.hasCode) field(std::to_string(event.code));
      if (tag.hasPart) field(std::to_string(event.part));
      if (tag.floats >= 1) field(Hex(event.x));
      if (tag.floats == 2) field(Hex(event.y));
      text += "\n";
    }
  }
  // Sixteen digits and the terminating zero. The padding matters, as Parse takes a hash of exactly
  // 16 characters: 0x2a is written as fourteen zeros and "2a".
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(finalHash));
  text += "end " + std::to_string(frames.size()) + " " + hash + "\n";
  return text;
}

std::optional<InputRecording> InputRecording::Parse(const std::string& text, std::string& error) {
  InputRecording recording;
  int lineNumber = 0;
  std::size_t pos = 0;
  bool ended = false;
  bool seeded = false;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return std::nullopt;
  };
  while (pos < text.size()) {
    const std::size_t eol = text.find('\n', pos);
    // Without its newline a line may have lost digits and still parse, "k+ 30" as "k+ 3", so it is
    // refused unread. It has not been counted yet, hence the increment.
    if (eol == std::string::npos) {
      ++lineNumber;
      return fail("the last line is cut off (the recording is truncated)");
    }
    const std::string_view line(text.data() + pos, eol - pos);
    pos = eol + 1;
    ++lineNumber;
    // Tested before the header, or a file with CR LF would fail there with a puzzling message
    // about its version.
    if (line.ends_with('\r')) {
      return fail(
          "the line ends in CR LF; a recording's lines end in LF alone (was it saved on "
          "Windows?)");
    }
    if (ended) return fail("nothing may follow the end line");
    if (lineNumber == 1) {
      if (!line.starts_with(kHeader)) return fail("not an input recording of Restroom Loop");
      const auto version = ParseWhole<int>(line.substr(kHeader.size()));
      // An unreadable version is an empty optional, which also compares unequal to kVersion, so it
      // ends up here too.
      if (version != kVersion) {
        return fail("recording format " + engine::EscapeForLog(line.substr(kHeader.size())) +
                    " cannot be read (this build reads format " + std::to_string(kVersion) + ")");
      }
      continue;
    }
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) return fail("an empty line");
    const std::string_view head = words[0];
    if (lineNumber == 2) {
      const auto seed =
          head == "seed" && words.size() == 2 ? ParseWhole<std::uint64_t>(words[1]) : std::nullopt;
      if (!seed) return fail("expected \"seed N\"");
      recording.seed = *seed;
      seeded = true;
      continue;
    }
    if (head == "f") {
      const auto seconds = words.size() == 2 ? ParseHexFloat(words[1]) : std::nullopt;
      if (!seconds || *seconds < 0.0f) return fail("a frame needs its length (\"f 0x1p-6\")");
      recording.frames.push_back({*seconds, {}});
      continue;
    }
    if (head == "end") {
      const auto count = words.size() == 3 ? ParseWhole<std::size_t>(words[1]) : std::nullopt;
      // The length test refuses a shortened hash, which would still parse as a smaller number.
      const auto hash = words.size() == 3 && words[2].size() == 16
                            ? ParseWhole<std::uint64_t>(words[2], 16)
                            : std::nullopt;
      if (!count || !hash) return fail("expected \"end FRAMES HASH\"");
      if (*count != recording.frames.size()) {
        return fail("the end line counts " + std::to_string(*count) + " frames but " +
                    std::to_string(recording.frames.size()) + " were recorded");
      }
      recording.finalHash = *hash;
      ended = true;
      continue;
    }
    const Tag* tag = nullptr;
    for (const Tag& t : kTags) {
      if (t.name == head) tag = &t;
    }
    if (!tag) return fail("unknown item \"" + engine::EscapeForLog(head) + "\"");
    if (recording.frames.empty()) return fail("an event before the first frame line");
    // The tag itself plus its values: "pa" needs 1 + 1 + 1 + 1 = 4 words, "t+" 1 + 1 + 0 + 2 = 4,
    // "m" 1 + 0 + 0 + 2 = 3. The exact match keeps the words[next] reads below in range.
    const std::size_t wanted =
        1 + (tag->hasCode ? 1 : 0) + (tag->hasPart ? 1 : 0) + static_cast<std::size_t>(tag->floats);
    if (words.size() != wanted) {
      return fail("\"" + std::string(head) + "\" takes " + std::to_string(wanted - 1) + " values");
    }
    Event event;
    event.kind = tag->kind;
    std::size_t next = 1;
    if (tag->hasCode) {
      const auto code = ParseWhole<int>(words[next++]);
      int limit = kFingers;
      std::string what = "finger (ids run from 0 to " + std::to_string(kFingers - 1) + ")";
      if (tag->kind == Kind::kKeyDown || tag->kind == Kind::kKeyUp) {
        // Feed casts the code to engine::KeyCode without a test, so a value at or past kCount must
        // stop here.
        limit = static_cast<int>(engine::KeyCode::kCount);
        what = "key";
      } else if (tag->kind == Kind::kButtonDown || tag->kind == Kind::kButtonUp) {
        limit = 3;
        what = "mouse button";
      } else if (IsPad(tag->kind)) {
        // The device's own number for the pad, which only has to be one.
        limit = std::numeric_limits<int>::max();
        what = "gamepad id";
      }
      if (!code || *code < 0 || *code >= limit) {
        return fail("\"" + engine::EscapeForLog(words[1]) + "\" is no " + what);
      }
      event.code = *code;
    }
    if (tag->hasPart) {
      const bool axis = tag->kind == Kind::kPadAxis;
      const int limit = axis ? static_cast<int>(engine::GamepadAxis::kCount)
                             : static_cast<int>(engine::GamepadButton::kCount);
      const auto part = ParseWhole<int>(words[next]);
      if (!part || *part < 0 || *part >= limit) {
        return fail("\"" + engine::EscapeForLog(words[next]) + "\" is no gamepad " +
                    (axis ? "axis" : "button"));
      }
      event.part = *part;
      ++next;
    }
    if (tag->floats == 1) {
      // As the device reported it; the input system brings it into -1..1.
      const auto value = ParseHexFloat(words[next]);
      if (!value) return fail("an axis value is a hexadecimal float (\"-0x1p-1\")");
      event.x = *value;
    }
    if (tag->floats == 2) {
      const auto x = ParseHexFloat(words[next]);
      const auto y = ParseHexFloat(words[next + 1]);
      // Beyond any screen: a value no device reports, which would only spin the view to nowhere.
      constexpr float kFarthest = 1.0e6f;
      if (!x || !y || std::fabs(*x) > kFarthest || std::fabs(*y) > kFarthest) {
        return fail("positions are hexadecimal floats within a million pixels (\"0x1.4p+3\")");
      }
      event.x = *x;
      event.y = *y;
    }
    recording.frames.back().events.push_back(event);
  }
  if (lineNumber == 0) {
    lineNumber = 1;
    return fail("the recording is empty");
  }
  if (!seeded) return fail("the recording ends before its seed line (truncated)");
  if (!ended) return fail("the recording ends without its end line (truncated)");
  return recording;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
  // Binary mode keeps a CR LF as it is in the file, so Parse can report it on any platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the recording " + engine::EscapeForLog(path);
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of `text` but leaves its string empty, and Parse reports that.
  text << in.rdbuf();
  auto recording = Parse(text.str(), error);
  if (!recording) error = engine::EscapeForLog(path) + ": " + error;
  return recording;
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
  // Binary mode stops Windows from writing CR LF, which Parse refuses.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  // Closing flushes the buffer, and a full disk may show only then, so the state is tested after
  // it. A failed open leaves the stream failed and ends in the same test.
  out.close();
  if (!out) {
    error = "cannot write the recording " + engine::EscapeForLog(path);
    return false;
  }
  return true;
}

// The counterpart of RecordingFeed: each kind goes back to the method that noted it. Codes and
// parts are cast unchecked, so an event built by hand must already be in range.
void InputRecording::Feed(const Event& event, engine::InputFeed& feed) {
  const engine::Vector2 at{event.x, event.y};
  switch (event.kind) {
    case Kind::kKeyDown:
      feed.PressKey(static_cast<engine::KeyCode>(event.code));
      break;
    case Kind::kKeyUp:
      feed.ReleaseKey(static_cast<engine::KeyCode>(event.code));
      break;
    case Kind::kMouseTo:
      feed.MoveMouse(at);
      break;
    case Kind::kMouseBy:
      feed.MoveMouseBy(at);
      break;
    case Kind::kButtonDown:
      feed.PressMouseButton(static_cast<engine::MouseButton>(event.code));
      break;
    case Kind::kButtonUp:
      feed.ReleaseMouseButton(static_cast<engine::MouseButton>(event.code));
      break;
    case Kind::kTouchDown:
      feed.TouchDown(event.code, at);
      break;
    case Kind::kTouchMove:
      feed.Drag(event.code, at);
      break;
    case Kind::kTouchUp:
      feed.TouchUp(event.code, at);
      break;
    case Kind::kTouchCancel:
      feed.TouchCancel(event.code);
      break;
    case Kind::kPadConnect:
      feed.ConnectGamepad(event.code);
      break;
    case Kind::kPadDisconnect:
      feed.DisconnectGamepad(event.code);
      break;
    case Kind::kPadAxis:
      feed.MoveGamepadAxis(event.code, static_cast<engine::GamepadAxis>(event.part), event.x);
      break;
    case Kind::kPadButtonDown:
      feed.PressGamepadButton(event.code, static_cast<engine::GamepadButton>(event.part));
      break;
    case Kind::kPadButtonUp:
      feed.ReleaseGamepadButton(event.code, static_cast<engine::GamepadButton>(event.part));
      break;
  }
}

// The braces fill Event in its declared order: kind, code, x, y, part. _frame is a reference, so
// this object must not be used once that frame is gone or has moved, as when a vector of frames
// grows.
void RecordingFeed::Note(InputRecording::Kind kind, int code, engine::Vector2 value, int part) {
  _frame.events.push_back({kind, code, value.x, value.y, part});
}

// Like the overrides below, notes the call and then forwards it with the same arguments, so
// recording leaves the target's input unchanged.
void RecordingFeed::PressKey(engine::KeyCode key) {
  Note(Kind::kKeyDown, static_cast<int>(key));
  _target.PressKey(key);
}
void RecordingFeed::ReleaseKey(engine::KeyCode key) {
  Note(Kind::kKeyUp, static_cast<int>(key));
  _target.ReleaseKey(key);
}
void RecordingFeed::MoveMouse(engine::Vector2 position) {
  Note(Kind::kMouseTo, 0, position);
  _target.MoveMouse(position);
}
void RecordingFeed::MoveMouseBy(engine::Vector2 delta) {
  Note(Kind::kMouseBy, 0, delta);
  _target.MoveMouseBy(delta);
}
void RecordingFeed::PressMouseButton(engine::MouseButton button) {
  Note(Kind::kButtonDown, static_cast<int>(button));
  _target.PressMouseButton(button);
}
void RecordingFeed::ReleaseMouseButton(engine::MouseButton button) {
  Note(Kind::kButtonUp, static_cast<int>(button));
  _target.ReleaseMouseButton(button);
}
void RecordingFeed::TouchDown(int fingerId, engine::Vector2 position) {
  Note(Kind::kTouchDown, fingerId, position);
  _target.TouchDown(fingerId, position);
}
void RecordingFeed::Drag(int fingerId, engine::Vector2 position) {
  Note(Kind::kTouchMove, fingerId, position);
  _target.Drag(fingerId, position);
}
void RecordingFeed::TouchUp(int fingerId, engine::Vector2 position) {
  Note(Kind::kTouchUp, fingerId, position);
  _target.TouchUp(fingerId, position);
}
void RecordingFeed::TouchCancel(int fingerId) {
  Note(Kind::kTouchCancel, fingerId);
  _target.TouchCancel(fingerId);
}

void RecordingFeed::ConnectGamepad(int id) {
  Note(Kind::kPadConnect, id);
  _target.ConnectGamepad(id);
}
void RecordingFeed::DisconnectGamepad(int id) {
  Note(Kind::kPadDisconnect, id);
  _target.DisconnectGamepad(id);
}
// The value travels in x, with y as a filler, because Text writes x alone for a kind with one
// float.
void RecordingFeed::MoveGamepadAxis(int id, engine::GamepadAxis axis, float value) {
  Note(Kind::kPadAxis, id, {value, 0.0f}, static_cast<int>(axis));
  _target.MoveGamepadAxis(id, axis, value);
}
void RecordingFeed::PressGamepadButton(int id, engine::GamepadButton button) {
  Note(Kind::kPadButtonDown, id, {}, static_cast<int>(button));
  _target.PressGamepadButton(id, button);
}
void RecordingFeed::ReleaseGamepadButton(int id, engine::GamepadButton button) {
  Note(Kind::kPadButtonUp, id, {}, static_cast<int>(button));
  _target.ReleaseGamepadButton(id, button);
}

}  // namespace app
