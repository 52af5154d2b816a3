#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/script_behaviour.h"
#include "game/localization/insertion_ordered_map.h"

// The one error type of the localization facility. It reaches the caller from:
//   AddKeyValue            no table for the language, or the key is already in it;
//   IsPartiallyTranslated  the current or the default language has no table;
//   AddCSV                 missing resource, a language repeated in the header, a text under a
//                          column the header lacks or whose header cell is empty, a repeated key;
//   AddXML, AddEmojisXML   missing resource, a document that does not parse, no <game> (or
//                          <emojis>) element, a child that is not an element, an entry without
//                          text, a missing attribute that the reader needs.
// Everything else (missing keys, a missing tab-separated resource, duplicates in it) is only
// logged.
class LocalizationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The localized texts of the game: a process-wide database of texts by language and key, filled
// by the readers below, and looked up with a fallback to the default language.
//
// As a component on a text object it translates that object's label once, the first time it is
// enabled with a text field present: its Key, or the label's own text when Key is empty, names
// the entry, and the label's text stays when the entry is missing.
class Localization : public engine::ScriptBehaviour {
 public:
  enum class Style { None = 0, Uppercase = 1, Lowercase = 2 };

  // A text resource already loaded, for the emoji reader.
  struct TextResource {
    std::string text;
  };

  // Extra log lines in the readers.
  static inline bool DebugMode = false;
  static inline std::string DefaultLanguage = "English";
  // Set by every table reader, whether or not the database has that language.
  static inline std::string CurrentLanguage = "English";
  // Set only by the XML reader.
  static inline std::string CountryCode = "en";

  // The text in the current language, else in the default language, with the line-break tags
  // <br/>, <br />, <BR/> and <BR /> made line breaks. A key in neither gives the empty text and
  // a warning.
  static std::string KeyValue(std::string_view key);
  // As above, but an empty result gives defaultText (a null defaultText gives the empty text).
  static std::string KeyValue(std::string_view key, std::string_view defaultText);
  static std::string KeyValue(std::string_view key, const char* defaultText);
  static std::string KeyValue(std::string_view key, bool parseEmojis);

  static void AddKeyValue(std::string_view lang, std::string_view key, std::string_view value);

  // Every ":code:" of the emoji table replaced by its emoji, codes in the order they were added.
  static std::string ParseEmojis(std::string_view text);
  // The emoji of the code, or the code between colons when the table lacks it.
  static std::string GetEmoji(std::string_view code);

  // The language looked up first becomes `language`, and the change notice goes out, so that
  // the texts on screen are written again in it.
  static void SetLanguage(std::string_view language);
  // Raised after every SetLanguage.
  static engine::Event<>& OnLanguageChanged();
  // The languages the database holds texts for, in the table's order.
  static std::vector<std::string> Languages();

  static void DebugCurrentDatas();
  // The current language has fewer entries than the default language.
  static bool IsPartiallyTranslated();

  // The table readers. Each empties the database, sets CurrentLanguage and fills the database
  // from the named resource; the one-argument forms take the system language.
  //
  // Tab-separated (the game's format): header line of language names, a second line that is not
  // read, then key TAB text TAB text ...; cells trimmed; CR, LF and blank lines all tolerated. A
  // missing resource is logged and leaves the database empty.
  static void AddTSV(std::string_view path);
  static void AddTSV(std::string_view path, std::string_view curLanguage);
  // Comma-separated: the same layout with "," and LF only (a CR stays in the last cell), nothing
  // trimmed; malformed input throws LocalizationError, keeping what was added before.
  static void AddCSV(std::string_view path);
  static void AddCSV(std::string_view path, std::string_view curLanguage);
  // XML: the first <game> element holds language elements (attributes "english" and
  // "representation") holding entries (attribute "k", the text as content, "\n" written as a
  // backslash and n). Languages repeated in several elements merge; a repeated key keeps the
  // later text. The language read sets CountryCode from the part of "representation" before "_".
  static void AddXML(std::string_view path);
  static void AddXML(std::string_view path, std::string_view curLanguage);
  // Emoji table: the first <emojis> element holds one element per emoji with the attributes
  // "id", "emoji" and "unicode". Adds to the table; a code already there keeps its first text.
  static void AddEmojisXML(std::string_view path);
  static void AddEmojisXML(const TextResource& resource);
  // Empties the emoji table, which otherwise lives for the process (tests and the fuzzer).
  static void ClearEmojis();

  // The component.
  std::string Key;
  Style ForceStyle = Style::None;
  bool alreadyLoaded = false;

  // Translates the label once, and again whenever the language changes while it is enabled.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Empties the database (every language); the emoji table stays.
  static void init();

  // The rich-text label's text, else the 3D text mesh's, else the UI text's, else empty.
  std::string Text() const;
  // Applies ForceStyle and writes every text kind on the object.
  void SetText(std::string_view value);
  bool HasTextField() const;

 private:
  using Table = InsertionOrderedMap<std::string>;

  static InsertionOrderedMap<Table>& DataBase();
  static InsertionOrderedMap<std::string>& Emojis();
  // Below 23 the emoji reader takes the plain-character form of each emoji.
  static inline int androidAPILevel = 100;

  void Retranslate();
  // What the first translation looked up and the label's text before it, for a new language.
  std::string _sourceKey;
  std::string _sourceText;
};
