/*
 * Turns the saved or newly picked language into an override of the system language and, for a
 * pick, into a change of the texts on screen. Saved reads and repairs the stored text, and Apply
 * sets or takes back the override. Choose runs the whole chain: store, apply, then switch the
 * localization. Apply shares two variables across calls, which record whether an override of its
 * own is in force and what it replaced.
 */
#include "game/localization/language_choice.h"

#include <array>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/storage/player_prefs.h"
#include "game/localization/localization.h"

namespace {

// Names are compared exactly, case included, so "french" is no language. Keep the count equal to
// the list: a larger one would leave empty names at the end, and IsLanguageName would then accept
// an empty text.
constexpr std::array<std::string_view, 43> kLanguageNames{"Afrikaans",
                                                          "Arabic",
                                                          "Basque",
                                                          "Belarusian",
                                                          "Bulgarian",
                                                          "Catalan",
                                                          "Chinese",
                                                          "Czech",
                                                          "Danish",
                                                          "Dutch",
                                                          "English",
                                                          "Estonian",
                                                          "Faroese",
                                                          "Finnish",
                                                          "French",
                                                          "German",
                                                          "Greek",
                                                          "Hebrew",
                                                          "Hungarian",
                                                          "Icelandic",
                                                          "Indonesian",
                                                          "Italian",
                                                          "Japanese",
                                                          "Korean",
                                                          "Latvian",
                                                          "Lithuanian",
                                                          "Norwegian",
                                                          "Polish",
                                                          "Portuguese",
                                                          "Romanian",
                                                          "Russian",
                                                          "SerboCroatian",
                                                          "Slovak",
                                                          "Slovenian",
                                                          "Spanish",
                                                          "Swedish",
                                                          "Thai",
                                                          "Turkish",
                                                          "Ukrainian",
                                                          "Vietnamese",
                                                          "ChineseSimplified",
                                                          "ChineseTraditional",
                                                          "Hindi"};

// A language without a row here is shown by its table name, so "Polish" stays "Polish".
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kOwnNames{{
    {"English", "English"},
    {"French", "Fran\u00e7ais"},
    {"Spanish", "Espa\u00f1ol"},
    {"German", "Deutsch"},
    {"Italian", "Italiano"},
    {"Portuguese", "Portugu\u00eas"},
    {"Russian", "\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
}};

// Whether this choice, not the player's system, set the readers' language, and the language they
// took before it did.
bool overridden = false;
// Means something only while `overridden` is true.
std::string before;

std::string StoredKey() {
  return std::string(LanguageChoice::kLocalKey) + LanguageChoice::kGlobalSaveKey;
}

}  // namespace

bool LanguageChoice::IsLanguageName(std::string_view name) {
  for (std::string_view known : kLanguageNames) {
    if (known == name) return true;
  }
  return false;
}

std::string LanguageChoice::OwnName(std::string_view language) {
  for (const auto& [name, own] : kOwnNames) {
    if (name == language) return std::string(own);
  }
  return std::string(language);
}

// A missing key is the normal first start and gives "System" without a warning or a write. Only a
// stored value that cannot be used is reported and replaced.
std::string LanguageChoice::Saved() {
  const std::string key = StoredKey();
  if (!engine::PlayerPrefs::HasKey(key)) return kSystem;
  // Null although the key exists means that the value was stored as another type, which the
  // warning below calls "not a text".
  const std::string* text = engine::PlayerPrefs::Store().Find<std::string>(key);
  if (text && (*text == kSystem || IsLanguageName(*text))) return *text;
  // The message is put together before the write below, while `text` still refers to the old
  // value.
  engine::Debug::LogWarning("Saved \"" + key + "\" is " +
                            (text ? "\"" + *text + "\", not a language" : "not a text") +
                            "; the system's language is used.");
  // Put right at once, so the damage costs its one warning and no more.
  engine::PlayerPrefs::SetString(key, kSystem);
  engine::PlayerPrefs::Save();
  return kSystem;
}

// Sets only the override; unlike Choose it neither changes Localization::CurrentLanguage nor
// notifies the labels.
void LanguageChoice::ApplySaved() {
  Apply(Saved());
}

void LanguageChoice::Apply(std::string_view choice) {
  if (choice == kSystem) {
    // Only an override of this choice's own is taken back, to what the readers took before.
    if (overridden) {
      engine::SystemLanguage::ClearOverride();
      // After the clearing, Current differs from `before` if another override was in force when
      // this one was set. With a German system overridden to French elsewhere, choosing Spanish
      // and then "System" brings back French, not German.
      if (engine::SystemLanguage::Current() != before) engine::SystemLanguage::Override(before);
    }
    overridden = false;
  } else {
    // Recorded only on the first step away from "System". Going from French to Spanish must not
    // record French, or "System" would later lead back to it.
    if (!overridden) before = engine::SystemLanguage::Current();
    engine::SystemLanguage::Override(std::string(choice));
    overridden = true;
  }
}

std::string LanguageChoice::LanguageFor(std::string_view choice) {
  return choice == kSystem ? engine::SystemLanguage::Current() : std::string(choice);
}

void LanguageChoice::Choose(std::string_view choice) {
  // An unknown name is stored as "System", so what is written here is a text that Saved accepts.
  const std::string kept =
      choice == kSystem || IsLanguageName(choice) ? std::string(choice) : std::string(kSystem);
  engine::PlayerPrefs::SetString(StoredKey(), kept);
  engine::PlayerPrefs::Save();
  Apply(kept);
  // Must follow Apply: for "System", LanguageFor reads the current system language, which would
  // still be the old override before that.
  Localization::SetLanguage(LanguageFor(kept));
}
