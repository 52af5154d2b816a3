#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform model. The desktop backend fills these in and applies what the game changes;
// tests set them directly. All of it is plain process-wide state, read every frame.

enum class RuntimePlatform { kDesktop, kMobile, kWebPlayer };

class Application {
 public:
  static RuntimePlatform Platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool IsMobilePlatform() { return Platform() == RuntimePlatform::kMobile; }
  // -1: as fast as possible (or as vertical sync allows).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // 0: off; n: wait for n vertical blanks per frame.
  static int VSyncCount();
  static void SetVSyncCount(int count);
  static void Quit();
  static bool IsQuitRequested();
  // Whether the game's window has the keyboard focus (always, without a window).
  static bool IsFocused();
  static void SetFocused(bool focused);
  static std::string Version();
};

enum class ScreenOrientation {
  kUnknown,
  kPortrait,
  kPortraitUpsideDown,
  kLandscapeLeft,
  kLandscapeRight,
  kAutoRotation,
};

class Screen {
 public:
  static int Width();
  static int Height();
  static void SetSize(int width, int height);
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);
  static bool FullScreen();
  static void SetFullScreen(bool fullScreen);
};

enum class CursorLockMode { kNone, kLocked, kConfined };

class Cursor {
 public:
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  static bool Visible();
  static void SetVisible(bool visible);
};

class QualitySettings {
 public:
  static const std::vector<std::string>& Names();
  // The levels a project defines, lowest first (the start-up list has four). An empty list is
  // refused; the current level is clamped to the new list.
  static void SetNames(std::vector<std::string> names);
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the known ones. A level set here counts as chosen.
  static void SetQualityLevel(int level);
  // Whether SetQualityLevel was called (a command-line choice, a saved or a picked level).
  static bool IsQualityLevelChosen();
  // The level the device suits, used only while none was chosen; true when it was applied.
  static bool SetDefaultQualityLevel(int level);
};

// The device's language, by the names the localization tables use ("English", "French", ...).
class SystemLanguage {
 public:
  // From the environment (LC_ALL, then LC_MESSAGES, then LANG), unless overridden.
  static std::string Current();
  static void Override(std::string name);
  static void ClearOverride();
  // "fr_FR.UTF-8" -> "French"; unknown or empty -> "Unknown".
  static std::string FromLocale(std::string_view locale);
};

class Handheld {
 public:
  static void Vibrate();
  static int VibrationCount();
};

// Puts every value above back to its start-up default (tests).
void ResetPlatform();

}  // namespace engine
