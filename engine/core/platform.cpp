/*
 * Holds the process-wide settings that the static platform classes read and write: window, cursor,
 * frame pacing, quality, language and vibration count. They all go through one shared record, so a
 * setter only stores a value, sometimes clamped, and its effect comes when other code reads it
 * back. Quality setters keep the level a valid index into the name list. The language comes from
 * an override if set, else from environment variables mapped through a code table. Access takes no
 * lock.
 */
#include "engine/core/platform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// The member defaults are the state ResetPlatform restores, so a new setting needs its start-up
// value here.
struct PlatformState {
  RuntimePlatform platform = RuntimePlatform::kDesktop;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quitRequested = false;
  bool focused = true;
  int width = 1280;
  int height = 720;
  ScreenOrientation orientation = ScreenOrientation::kLandscapeLeft;
  bool fullScreen = false;
  CursorLockMode lockState = CursorLockMode::kNone;
  bool cursorVisible = true;
  std::vector<std::string> qualityNames{"Low", "Medium", "High", "Ultra"};
  // Index into qualityNames; 2 is "High" in the start-up list.
  int qualityLevel = 2;
  bool qualityChosen = false;
  // Empty means the environment decides; an override holding an empty string still counts as set.
  std::optional<std::string> language;
  int vibrations = 0;
};

// The record is fetched on the first call and the reference kept, so the state must be changed in
// place, never moved elsewhere.
PlatformState& ThePlatform() {
  static PlatformState& state = EngineContext::Process().Hold<PlatformState>();
  return state;
}

}  // namespace

RuntimePlatform Application::Platform() {
  return ThePlatform().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
  ThePlatform().platform = platform;
}
int Application::TargetFrameRate() {
  return ThePlatform().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  ThePlatform().targetFrameRate = fps;
}
int Application::VSyncCount() {
  return ThePlatform().vSyncCount;
}
void Application::SetVSyncCount(int count) {
  ThePlatform().vSyncCount = std::max(count, 0);
}
// Only raises a flag, so the caller carries on; in this code nothing but ResetPlatform lowers it
// again.
void Application::Quit() {
  ThePlatform().quitRequested = true;
}
bool Application::IsQuitRequested() {
  return ThePlatform().quitRequested;
}
bool Application::IsFocused() {
  return ThePlatform().focused;
}
void Application::SetFocused(bool focused) {
  ThePlatform().focused = focused;
}
std::string Application::Version() {
  return RESTROOM_LOOP_VERSION;
}

int Screen::Width() {
  return ThePlatform().width;
}
int Screen::Height() {
  return ThePlatform().height;
}
// Negative sizes become 0, so a reader dividing by the width or height must expect zero.
void Screen::SetSize(int width, int height) {
  ThePlatform().width = std::max(width, 0);
  ThePlatform().height = std::max(height, 0);
}
ScreenOrientation Screen::Orientation() {
  return ThePlatform().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  ThePlatform().orientation = orientation;
}
bool Screen::FullScreen() {
  return ThePlatform().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
  ThePlatform().fullScreen = fullScreen;
}

CursorLockMode Cursor::LockState() {
  return ThePlatform().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
  ThePlatform().lockState = mode;
}
bool Cursor::Visible() {
  return ThePlatform().cursorVisible;
}
void Cursor::SetVisible(bool visible) {
  ThePlatform().cursorVisible = visible;
}

// Refers to the live list, whose contents change under the caller on SetNames or ResetPlatform.
const std::vector<std::string>& QualitySettings::Names() {
  return ThePlatform().qualityNames;
}
void QualitySettings::SetNames(std::vector<std::string> names) {
  // With no names the upper bound of the level clamp would be -1, below its lower bound, which
  // std::clamp does not allow.
  if (names.empty()) return;
  ThePlatform().qualityNames = std::move(names);
  // Fits the old level to the new list: level 2 with two names becomes 1.
  SetQualityLevel(ThePlatform().qualityLevel);
}
int QualitySettings::GetQualityLevel() {
  return ThePlatform().qualityLevel;
}
void QualitySettings::SetQualityLevel(int level) {
  // With four names, 9 becomes 3 and -1 becomes 0.
  ThePlatform().qualityLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
  ThePlatform().qualityChosen = true;
}
bool QualitySettings::IsQualityLevelChosen() {
  return ThePlatform().qualityChosen;
}
// Leaves qualityChosen alone, so a later default can still replace this one.
bool QualitySettings::SetDefaultQualityLevel(int level) {
  if (ThePlatform().qualityChosen) return false;
  ThePlatform().qualityLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
  return true;
}

std::string SystemLanguage::Current() {
  if (ThePlatform().language) return *ThePlatform().language;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable settles it, even when its language is not known: LC_ALL=C gives
    // "Unknown" whatever LANG says.
    if (value && *value) return FromLocale(value);
  }
  return "Unknown";
}

void SystemLanguage::Override(std::string name) {
  ThePlatform().language = std::move(name);
}
void SystemLanguage::ClearOverride() {
  ThePlatform().language.reset();
}

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // "ll_CC.charset@modifier": the language code, then the country for the two Chinese scripts.
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  // For "pt_BR.UTF-8" the base is "pt_BR" and sep is 2, giving "pt" and then "Portuguese".
  const auto sep = base.find_first_of("_-");
  std::string language(base.substr(0, sep));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Without a separator, sep + 1 would wrap to 0 and take the whole base as the country.
  const std::string_view country = sep == std::string_view::npos ? "" : base.substr(sep + 1);
  if (language == "zh") {
    if (country == "CN" || country == "SG" || country == "Hans") return "ChineseSimplified";
    if (country == "TW" || country == "HK" || country == "MO" || country == "Hant") {
      return "ChineseTraditional";
    }
    return "Chinese";
  }
  // The size must match the entries: a spare slot would hold an empty code, which an empty locale
  // would match instead of reaching "Unknown".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 47> kCodes{{
      {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
      {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
      {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
      {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
      {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
      {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
      {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
      {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
      {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
      {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
      {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
      {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
      {"vi", "Vietnamese"},    {"hi", "Hindi"},
  }};
  for (const auto& [code, name] : kCodes) {
    if (language == code) return std::string(name);
  }
  return "Unknown";
}

void Handheld::Vibrate() {
  ++ThePlatform().vibrations;
}
int Handheld::VibrationCount() {
  return ThePlatform().vibrations;
}

void ResetPlatform() {
  ThePlatform() = PlatformState{};
}

}  // namespace engine
