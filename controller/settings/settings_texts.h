#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/delegate.h"

// The words of the settings panel's comfort, sound and key pages. The controller knows no
// language: the game hands it a lookup into its localized texts before it builds a panel, and
// without one (the controller on its own, its tests) every text is the English one given with
// its key. The panel's labels are looked up when it is built; messages when they are shown.
class SettingsTexts {
 public:
  // (key, English text) -> the text to show.
  using Lookup = std::function<std::string(std::string_view key, std::string_view english)>;

  // An empty lookup restores the English texts.
  static void SetLookup(Lookup lookup);
  static std::string Get(std::string_view key, std::string_view english);
  // Get, then every "{0}" replaced by `first` and every "{1}" by `second`, so that a language
  // may put the two where its grammar wants them.
  static std::string Format(std::string_view key, std::string_view english, std::string_view first,
                            std::string_view second = {});

  // The lookup's language changed: the words on screen are looked up again (SettingsWord).
  static engine::Event<>& OnChanged();
  static void Changed() { OnChanged().Invoke(); }
};

// A label's words: looked up by key (and looked up again when the language changes), or a fixed
// text when the key is empty.
struct SettingsWords {
  std::string key;
  std::string english;

  SettingsWords(const char* fixed) : english(fixed) {}  // NOLINT: a fixed text reads as one
  SettingsWords(std::string fixed) : english(std::move(fixed)) {}  // NOLINT
  SettingsWords(std::string_view key, std::string_view english) : key(key), english(english) {}

  std::string Text() const { return key.empty() ? english : SettingsTexts::Get(key, english); }
};
