/*
 * Keeps one rebindable key per action for the whole process and answers key queries from it
 * together with the fixed second keys. A rebinding is checked for conflicts before it is stored
 * and saved. Loading takes all the saved names first and then undoes collisions until no two
 * actions share a key. Keys are saved by name, so the two name conversions at the end have to
 * agree with each other.
 */
#include "controller/input/key_bindings.h"

#include <algorithm>

#include "controller/context/controller_context.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/log_text.h"
#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;

namespace {

// This table and the three below are indexed by the KeyAction value, so their order must follow
// the enum. A missing last entry still compiles and leaves a zero key or a null name. No key may
// serve two actions across the default and fixed tables, since Load() settles collisions by going
// back to the defaults.
constexpr std::array<KeyCode, KeyBindings::kActionCount> kDefaults{
    KeyCode::kW,         KeyCode::kS,     KeyCode::kA,      KeyCode::kD,
    KeyCode::kLeftShift, KeyCode::kSpace, KeyCode::kEscape, KeyCode::kP};
constexpr std::array<KeyCode, KeyBindings::kActionCount> kFixed{
    KeyCode::kUpArrow,    KeyCode::kDownArrow, KeyCode::kLeftArrow, KeyCode::kRightArrow,
    KeyCode::kRightShift, KeyCode::kNone,      KeyCode::kTab,       KeyCode::kNone};
// Renaming an entry makes Load() look under another name, so a key saved under the old one is no
// longer found.
constexpr std::array<const char*, KeyBindings::kActionCount> kSaveNames{
    "moveForward", "moveBack", "moveLeft", "moveRight", "sprint", "jump", "settings", "pause"};
constexpr std::array<const char*, KeyBindings::kActionCount> kDisplayNames{
    "Forward", "Back", "Left", "Right", "Sprint", "Jump", "Settings", "Pause"};

struct Bindings {
  std::array<KeyCode, KeyBindings::kActionCount> keys = kDefaults;
  bool capturing = false;
};

Bindings& TheBindings() {
  static Bindings& bindings = ControllerContext::Process().Hold<Bindings>();
  return bindings;
}

std::array<KeyCode, KeyBindings::kActionCount>& Keys() {
  return TheBindings().keys;
}

// Expects a real action: KeyAction::Count is one past the last index of the tables.
int Index(KeyAction action) {
  return static_cast<int>(action);
}

}  // namespace

KeyCode KeyBindings::Key(KeyAction action) {
  return Keys()[Index(action)];
}

KeyCode KeyBindings::DefaultKey(KeyAction action) {
  return kDefaults[Index(action)];
}

KeyCode KeyBindings::FixedKey(KeyAction action) {
  return kFixed[Index(action)];
}

bool KeyBindings::Held(KeyAction action) {
  const KeyCode fixed = FixedKey(action);
  // kNone marks an action without a second key and is never asked of the input.
  return Input::GetKey(Key(action)) || (fixed != KeyCode::kNone && Input::GetKey(fixed));
}

bool KeyBindings::Down(KeyAction action) {
  const KeyCode fixed = FixedKey(action);
  return Input::GetKeyDown(Key(action)) || (fixed != KeyCode::kNone && Input::GetKeyDown(fixed));
}

// The two keys are tested separately, so letting go of one reports Up even while the other is
// still held.
bool KeyBindings::Up(KeyAction action) {
  const KeyCode fixed = FixedKey(action);
  return Input::GetKeyUp(Key(action)) || (fixed != KeyCode::kNone && Input::GetKeyUp(fixed));
}

// An action's own fixed key is no conflict: Sprint may be bound to Right Shift. With the default
// keys, Jump on Tab conflicts with Settings through that action's fixed key. If several actions
// match, the first in enum order is returned.
std::optional<KeyAction> KeyBindings::Conflict(KeyAction action, KeyCode key) {
  for (int i = 0; i < kActionCount; ++i) {
    const auto other = static_cast<KeyAction>(i);
    if (other == action) continue;
    if (Key(other) == key || FixedKey(other) == key) return other;
  }
  return std::nullopt;
}

// Both checks come before the write, so a refusal leaves the binding and the save as they were.
// With the default keys, Jump on W returns "W is already used for Forward."
std::string KeyBindings::Rebind(KeyAction action, KeyCode key) {
  if (key == KeyCode::kNone || key == KeyCode::kCount) return "That key cannot be used.";
  if (const std::optional<KeyAction> other = Conflict(action, key)) {
    return KeyName(key) + " is already used for " + DisplayName(*other) + ".";
  }
  Keys()[Index(action)] = key;
  Save();
  return {};
}

void KeyBindings::ResetToDefaults() {
  Keys() = kDefaults;
  Save();
}

void KeyBindings::ResetCurrent() {
  Keys() = kDefaults;
  TheBindings().capturing = false;
}

// Nothing is written back here: keys that were reset reach the save only with the next Save().
void KeyBindings::Load() {
  // Every saved name first, then the collisions, so a set saved together (forward on Space,
  // jump on J) loads whatever order the actions come in.
  std::array<KeyCode, kActionCount> loaded = kDefaults;
  PrefsSaver saver(kGlobalSaveKey);
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    saver.Load<std::string>(SaveName(action), [&](const std::string& name) {
      // For an unknown name the default already in `loaded` simply stays.
      if (const std::optional<KeyCode> key = KeyFromName(name)) {
        loaded[i] = *key;
      } else {
        engine::Debug::LogWarning(std::string("Saved \"") + SaveName(action) + kGlobalSaveKey +
                                  "\" is \"" + engine::EscapeForLog(name) +
                                  "\", not a key; reset to " + KeyName(DefaultKey(action)) + ".");
      }
    });
  }
  // Has to come before the collision search, because Conflict() reads the keys in force, not
  // `loaded`.
  Keys() = loaded;
  // A key two actions answer to sends the later one back to its default; that may collide in
  // turn, so this repeats until no key is shared (at the latest with every default back).
  for (bool changed = true; changed;) {
    // One reset can cause the next. Saved as Forward on Space, Back and Jump on W: Jump goes back
    // to Space, which sends Forward back to W, which sends Back to S.
    changed = false;
    for (int i = 0; i < kActionCount && !changed; ++i) {
      const auto action = static_cast<KeyAction>(i);
      if (Keys()[i] == DefaultKey(action) && !Conflict(action, Keys()[i])) continue;
      const std::optional<KeyAction> other = Conflict(action, Keys()[i]);
      if (!other) continue;
      // Of the two, the one not on its default goes back (the later when both are off it).
      const int j = static_cast<int>(*other);
      const bool iOff = Keys()[i] != DefaultKey(action);
      // If the clash is with the other action's fixed key, resetting that action would not free
      // the key, so it does not count as off. With Forward saved on Tab, Forward goes back to W
      // even if Settings has a key of its own.
      const bool jOff = Keys()[j] != DefaultKey(*other) && FixedKey(*other) != Keys()[i];
      // Forward and Back both on J: both are off, so the later, Back, returns to S. Forward on its
      // default W and Jump saved on W: only Jump is off, so it returns to Space.
      const int back = (iOff && jOff) ? std::max(i, j) : (iOff ? i : j);
      const auto backAction = static_cast<KeyAction>(back);
      if (Keys()[back] == DefaultKey(backAction)) {
        // Both on their defaults cannot collide; nothing more to undo.
        continue;
      }
      engine::Debug::LogWarning(std::string("Saved \"") + SaveName(backAction) + kGlobalSaveKey +
                                "\" is " + KeyName(Keys()[back]) + ", already used for " +
                                DisplayName(back == i ? *other : action) + "; reset to " +
                                KeyName(DefaultKey(backAction)) + ".");
      // Each reset puts one more action on its default and none ever leaves it, so the search ends
      // after at most kActionCount resets.
      Keys()[back] = DefaultKey(backAction);
      changed = true;
    }
  }
}

// Writes every action, not just the changed one. Because names are stored, new KeyCode numbers do
// not harm a save, but a changed KeyName() text does.
void KeyBindings::Save() {
  PrefsSaver saver(kGlobalSaveKey);
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    saver.Save(SaveName(action), KeyName(Key(action)));
  }
}

// Held(), Down() and Up() do not look at this flag; whoever reads them has to check it first.
bool KeyBindings::IsCapturing() {
  return TheBindings().capturing;
}

void KeyBindings::SetCapturing(bool on) {
  TheBindings().capturing = on;
}

const char* KeyBindings::SaveName(KeyAction action) {
  return kSaveNames[Index(action)];
}

const char* KeyBindings::DisplayName(KeyAction action) {
  return kDisplayNames[Index(action)];
}

// The letter, digit and F-key branches count from the first key of their range, so those codes
// must stay consecutive: kF5 is 4 past kF1 and gives "F5".
std::string KeyBindings::KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  if (key >= KeyCode::kA && key <= KeyCode::kZ) {
    return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::kA))));
  }
  if (key >= KeyCode::kAlpha0 && key <= KeyCode::kAlpha9) {
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::kAlpha0))));
  }
  if (key >= KeyCode::kF1 && key <= KeyCode::kF12) {
    return "F" + std::to_string(k - static_cast<int>(KeyCode::kF1) + 1);
  }
  switch (key) {
    case KeyCode::kSpace:
      return "Space";
    case KeyCode::kLeftShift:
      return "Left Shift";
    case KeyCode::kRightShift:
      return "Right Shift";
    case KeyCode::kLeftControl:
      return "Left Ctrl";
    case KeyCode::kRightControl:
      return "Right Ctrl";
    case KeyCode::kLeftAlt:
      return "Left Alt";
    case KeyCode::kRightAlt:
      return "Right Alt";
    case KeyCode::kEscape:
      return "Escape";
    case KeyCode::kTab:
      return "Tab";
    case KeyCode::kReturn:
      return "Enter";
    case KeyCode::kBackspace:
      return "Backspace";
    case KeyCode::kUpArrow:
      return "Up Arrow";
    case KeyCode::kDownArrow:
      return "Down Arrow";
    case KeyCode::kLeftArrow:
      return "Left Arrow";
    case KeyCode::kRightArrow:
      return "Right Arrow";
    default:
      return "?";
  }
}

// Searches by comparing with KeyName(), so a key added there can be read back without a second
// table. It must lie from kA up to, but not including, kCount. Case matters: "space" finds
// nothing.
std::optional<KeyCode> KeyBindings::KeyFromName(std::string_view name) {
  for (int k = static_cast<int>(KeyCode::kA); k < static_cast<int>(KeyCode::kCount); ++k) {
    const auto key = static_cast<KeyCode>(k);
    if (KeyName(key) == name) return key;
  }
  return std::nullopt;
}
