#include "engine/core/platform.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct PlatformState {
  RuntimePlatform platform = RuntimePlatform::kDesktop;
  int targetFrameRate = -1;
  int vSyncCount = 1;
  bool quitRequested = false;
  int width = 1280;
  int height = 720;
  ScreenOrientation orientation = ScreenOrientation::kLandscapeLeft;
  bool fullScreen = false;
  CursorLockMode lockState = CursorLockMode::kNone;
  bool cursorVisible = true;
  std::vector<std::string> qualityNames{"Low", "Medium", "High", "Ultra"};
  int qualityLevel = 2;
  bool qualityChosen = false;
  std::optional<std::string> language;
  int vibrations = 0;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

}  // namespace

RuntimePlatform Application::Platform() {
  return State().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
  State().platform = platform;
}
int Application::TargetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
int Application::VSyncCount() {
  return State().vSyncCount;
}
void Application::SetVSyncCount(int count) {
  State().vSyncCount = std::max(count, 0);
}
void Application::Quit() {
  State().quitRequested = true;
}
bool Application::IsQuitRequested() {
  return State().quitRequested;
}
std::string Application::Version() {
  return RESTROOM_LOOP_VERSION;
}

int Screen::Width() {
  return State().width;
}
int Screen::Height() {
  return State().height;
}
void Screen::SetSize(int width, int height) {
  State().width = std::max(width, 0);
  State().height = std::max(height, 0);
}
ScreenOrientation Screen::Orientation() {
  return State().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
  State().orientation = orientation;
}
bool Screen::FullScreen() {
  return State().fullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
  State().fullScreen = fullScreen;
}

CursorLockMode Cursor::LockState() {
  return State().lockState;
}
void Cursor::SetLockState(CursorLockMode mode) {
  State().lockState = mode;
}
bool Cursor::Visible() {
  return State().cursorVisible;
}
void Cursor::SetVisible(bool visible) {
  State().cursorVisible = visible;
}

const std::vector<std::string>& QualitySettings::Names() {
  return State().qualityNames;
}
void QualitySettings::SetNames(std::vector<std::string> names) {
  if (names.empty()) return;
  State().qualityNames = std::move(names);
  SetQualityLevel(State().qualityLevel);
}
int QualitySettings::GetQualityLevel() {
  return State().qualityLevel;
}
void QualitySettings::SetQualityLevel(int level) {
  State().qualityLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
  State().qualityChosen = true;
}
bool QualitySettings::IsQualityLevelChosen() {
  return State().qualityChosen;
}
bool QualitySettings::SetDefaultQualityLevel(int level) {
  if (State().qualityChosen) return false;
  State().qualityLevel = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
  return true;
}

std::string SystemLanguage::Current() {
  if (State().language) return *State().language;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return FromLocale(value);
  }
  return "Unknown";
}

void SystemLanguage::Override(std::string name) {
  State().language = std::move(name);
}
void SystemLanguage::ClearOverride() {
  State().language.reset();
}

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // "ll_CC.charset@modifier": the language code, then the country for the two Chinese scripts.
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  const auto sep = base.find_first_of("_-");
  std::string language(base.substr(0, sep));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view country = sep == std::string_view::npos ? "" : base.substr(sep + 1);
  if (language == "zh") {
    if (country == "CN" || country == "SG" || country == "Hans") return "ChineseSimplified";
    if (country == "TW" || country == "HK" || country == "MO" || country == "Hant") {
      return "ChineseTraditional";
    }
    return "Chinese";
  }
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
  ++State().vibrations;
}
int Handheld::VibrationCount() {
  return State().vibrations;
}

void ResetPlatform() {
  State() = PlatformState{};
}

}  // namespace engine
