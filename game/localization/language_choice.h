#pragma once

#include <string>
#include <string_view>

// The player's choice of language: "System" (the device's language, as the table readers take it
// by default) or a language of the shipped table by its name ("French"). Saved as the string
// "languageLanguageSetup"; a saved text that is neither costs one warning and reads as "System".
//
// A choice other than "System" becomes the language the table readers take for the system's
// (engine::SystemLanguage's override), so the title screen reads the table in it from the first
// frame of the next start; a choice made in the settings also switches the texts on screen at
// once (Localization::SetLanguage and its change notice).
class LanguageChoice {
 public:
  static constexpr const char* kGlobalSaveKey = "LanguageSetup";
  static constexpr const char* kLocalKey = "language";
  static constexpr const char* kSystem = "System";

  static std::string Saved();
  // Before the title screen reads the table.
  static void ApplySaved();
  // Saves the choice, applies it and changes the language of the texts on screen.
  static void Choose(std::string_view choice);
  // The language a choice looks up: the system's for "System".
  static std::string LanguageFor(std::string_view choice);
  // One of the language names the tables are headed with.
  static bool IsLanguageName(std::string_view name);
  // The language's name in itself ("Français"); the name when it has none here.
  static std::string OwnName(std::string_view language);

 private:
  static void Apply(std::string_view choice);
};
