#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

// The keyboard actions a player may rebind, each to one key of their choice. Each also keeps a
// fixed second key that always works (the arrows for moving, right Shift, Tab), so a layout
// broken by a bad choice can still be walked out of and the panel still opens.
enum class KeyAction {
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Sprint,
  Jump,
  Settings,
  Pause,
  Count
};

// The process-wide key of every action: what the keyboard input handlers read. Saved under the
// section "KeyBindings" (one key name per action, "moveForwardKeyBindings" and so on) by the
// settings panel's key page, apart from the other sections.
class KeyBindings {
 public:
  static constexpr const char* kGlobalSaveKey = "KeyBindings";
  static constexpr int kActionCount = static_cast<int>(KeyAction::Count);

  static engine::KeyCode Key(KeyAction action);
  static engine::KeyCode DefaultKey(KeyAction action);
  // The fixed second key, or kNone.
  static engine::KeyCode FixedKey(KeyAction action);
  // Whether the action's key or its fixed key is held, went down or went up this frame.
  static bool Held(KeyAction action);
  static bool Down(KeyAction action);
  static bool Up(KeyAction action);

  // The action that already answers to `key` other than `action` (by its own or fixed key).
  static std::optional<KeyAction> Conflict(KeyAction action, engine::KeyCode key);
  // Binds `key` unless it is refused (no key, or another action's); returns the refusal, empty
  // when bound. Saves the change.
  static std::string Rebind(KeyAction action, engine::KeyCode key);
  // Every action back to its default key, saved.
  static void ResetToDefaults();
  // The saved keys; an unknown, duplicate or unusable saved name resets that action to its
  // default with one warning.
  static void Load();
  // Back to the defaults without saving (a test, a fresh process).
  static void ResetCurrent();

  // While the key page waits for a key, the keyboard handlers ignore the keys.
  static bool IsCapturing();
  static void SetCapturing(bool capturing);

  // "moveForward", "jump" ...: the local save key.
  static const char* SaveName(KeyAction action);
  // "Move forward", "Jump" ...: what the panel shows.
  static const char* DisplayName(KeyAction action);
  // "W", "Left Shift", "Space" ...; "?" for kNone.
  static std::string KeyName(engine::KeyCode key);
  static std::optional<engine::KeyCode> KeyFromName(std::string_view name);

 private:
  static void Save();
};
