/*
 * Looks up texts by key in one table per language and keeps the labels of the scene in the current
 * language. A lookup tries the current language's table, then the default language's, and turns
 * line-break tags into newlines. As a component, it translates its object's text when first
 * enabled and remembers the key and original text. SetLanguage then notifies each enabled
 * instance, which looks its key up again. Tables, emojis and the change event are held by the game
 * context and shared by all instances.
 */
#include "game/localization/localization.h"

#include <array>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/log_text.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/localization/text_utils.h"

using engine::Debug;

namespace {

// The static members stay where the game names them; the game context keeps their start-up
// values (read here, after the members' own initialisation in this file) and puts them back.
struct LanguageMembers {
  bool debugMode = false;
  std::string defaultLanguage;
  std::string currentLanguage;
  std::string countryCode;
};

void RestoreLanguageMembers(LanguageMembers& startUp) {
  Localization::DebugMode = startUp.debugMode;
  Localization::DefaultLanguage = startUp.defaultLanguage;
  Localization::CurrentLanguage = startUp.currentLanguage;
  Localization::CountryCode = startUp.countryCode;
}

// The constant exists to run this lambda during static initialisation; Process builds its context
// on first use, so it can be called this early. The values follow the field order of
// LanguageMembers, and as three of them are strings, a swap would compile unnoticed.
[[maybe_unused]] const bool languageMembersHeld = [] {
  GameContext::Process().Hold<LanguageMembers>(&RestoreLanguageMembers) = {
      Localization::DebugMode, Localization::DefaultLanguage, Localization::CurrentLanguage,
      Localization::CountryCode};
  return true;
}();

// Every form starts with '<' and has no other '<', so no two matches can overlap and one pass
// gives the same text as replacing the forms one after the other.
std::string WithLineBreaks(std::string_view text) {
  // "a<br/>b" becomes "a", a newline and "b"; a form not listed, such as "<br>", stays as it is.
  static constexpr std::array<std::string_view, 4> kForms{"<br/>", "<br />", "<BR/>", "<BR />"};
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t tag = text.find('<', pos);
    if (tag == std::string_view::npos) break;
    out.append(text, pos, tag - pos);
    std::size_t matched = 0;
    for (std::string_view form : kForms) {
      // No form is the beginning of another, so at most one matches and their order does not
      // matter.
      if (text.substr(tag).starts_with(form)) matched = form.size();
    }
    if (matched) {
      out.push_back('\n');
      pos = tag + matched;
    } else {
      // An unmatched '<' is copied and stepped over alone, so the search moves on and can still
      // find a tag right behind it.
      out.push_back('<');
      pos = tag + 1;
    }
  }
  // Adds what follows the last '<', or the whole text if it has none. If the loop consumed
  // everything, pos equals the size and the rest is empty.
  out.append(text.substr(pos));
  return out;
}

// ":code:", as texts write an emoji.
std::string BetweenColons(std::string_view code) {
  std::string out;
  out.reserve(code.size() + 2);
  out.push_back(':');
  out.append(code);
  out.push_back(':');
  return out;
}

}  // namespace

InsertionOrderedMap<Localization::Table>& Localization::DataBase() {
  // The reference is taken once and reused, so the held map must stay at its address; init
  // therefore clears it in place.
  static InsertionOrderedMap<Table>& database =
      GameContext::Process().Hold<InsertionOrderedMap<Table>>();
  return database;
}

InsertionOrderedMap<std::string>& Localization::Emojis() {
  static InsertionOrderedMap<std::string>& emojis =
      GameContext::Process().Hold<InsertionOrderedMap<std::string>>();
  return emojis;
}

// Empties the language tables only; the emojis and the current language stay.
void Localization::init() {
  DataBase().Clear();
}

// An entry that exists but is empty counts as found: the default language is not asked and no
// warning is logged. A key in neither table gives a warning and an empty text.
std::string Localization::KeyValue(std::string_view key) {
  const std::string* found = nullptr;
  if (const Table* current = DataBase().Find(CurrentLanguage)) found = current->Find(key);
  if (!found) {
    if (const Table* fallback = DataBase().Find(DefaultLanguage)) found = fallback->Find(key);
  }
  if (!found) {
    Debug::LogWarning("Localization: No key <" + std::string(key) + "> locale: " + DefaultLanguage +
                      " found in the XML");
    return {};
  }
  return WithLineBreaks(*found);
}

// The default stands in for a missing key and for an empty entry alike. The warning for a missing
// key is still logged, as the plain lookup runs first.
std::string Localization::KeyValue(std::string_view key, std::string_view defaultText) {
  std::string value = KeyValue(key);
  return value.empty() ? std::string(defaultText) : value;
}

// Needed for string literals: without this overload a `const char*` would convert to bool before
// std::string_view, and the default text would be taken as the parseEmojis flag. Null counts as an
// empty default.
std::string Localization::KeyValue(std::string_view key, const char* defaultText) {
  return KeyValue(key, defaultText ? std::string_view(defaultText) : std::string_view());
}

std::string Localization::KeyValue(std::string_view key, bool parseEmojis) {
  std::string value = KeyValue(key);
  return parseEmojis ? ParseEmojis(value) : value;
}

// The language's table must already exist, and a key can be given only once: a second value throws
// and the first one stays.
void Localization::AddKeyValue(std::string_view lang, std::string_view key,
                               std::string_view value) {
  Table* table = DataBase().Find(lang);
  if (!table) {
    throw LocalizationError("Localization: AddKeyValue: no language <" + std::string(lang) +
                            "> in the data base");
  }
  if (!table->Add(key, std::string(value))) {
    throw LocalizationError("Localization: AddKeyValue: key <" + std::string(key) +
                            "> already defined for language <" + std::string(lang) + ">");
  }
}

std::string Localization::ParseEmojis(std::string_view text) {
  std::string result(text);
  for (const auto& [code, emoji] : Emojis()) {
    // Each pass works on the result of the one before, in the order the emojis were added, so an
    // emoji whose own text contains a later code has that code replaced too.
    result = ReplaceAll(result, BetweenColons(code), emoji);
  }
  return result;
}

void Localization::ClearEmojis() {
  Emojis() = {};
}

// An unknown code comes back in its written form, "smile" as ":smile:", which ParseEmojis can
// still replace once the code is known.
std::string Localization::GetEmoji(std::string_view code) {
  if (const std::string* emoji = Emojis().Find(code)) return *emoji;
  return BetweenColons(code);
}

void Localization::DebugCurrentDatas() {
  Debug::Log("Localization: DebugCurrentDatas " + CurrentLanguage);
  const Table* table = DataBase().Find(CurrentLanguage);
  if (!table) {
    Debug::LogError("Localization: No language <" + engine::EscapeForLog(CurrentLanguage) +
                    "> added in data base ");
    return;
  }
  for (const auto& [key, text] : *table) Debug::Log(key + " " + text);
}

bool Localization::IsPartiallyTranslated() {
  const Table* current = DataBase().Find(CurrentLanguage);
  const Table* fallback = DataBase().Find(DefaultLanguage);
  if (!current || !fallback) {
    throw LocalizationError("Localization: IsPartiallyTranslated needs the tables of <" +
                            CurrentLanguage + "> and <" + DefaultLanguage + ">");
  }
  // Compares counts, not keys: 80 texts against 100 is partial, while equal counts pass even if
  // the keys differ. A missing table throws rather than counting as empty.
  return current->Size() < fallback->Size();
}

void Localization::SetLanguage(std::string_view language) {
  // Set before the event fires, because the subscribers' Retranslate reads it through KeyValue.
  // The name is not checked against the tables; without a table, lookups go to the default
  // language.
  CurrentLanguage = std::string(language);
  OnLanguageChanged().Invoke();
}

engine::Event<>& Localization::OnLanguageChanged() {
  // KeepAsIs takes the place of a restore function, so a reset leaves enabled labels subscribed.
  static engine::Event<>& changed = GameContext::Process().Hold<engine::Event<>>(
      &engine::StateContext::KeepAsIs<engine::Event<>>);
  return changed;
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> languages;
  // The key column's heading makes a table too, which never holds a text.
  for (const auto& [language, table] : DataBase()) {
    if (table.Size() > 0) languages.push_back(language);
  }
  return languages;
}

void Localization::OnDisable() {
  // Must bind the same object and method as OnEnable, or the subscription would not be found.
  OnLanguageChanged().Unsubscribe(engine::Delegate<void()>::Bind(this, &Localization::Retranslate));
}

void Localization::Retranslate() {
  // Empty until OnEnable has found a key, so a label without one is left alone.
  if (_sourceKey.empty()) return;
  // Falls back to the remembered original, not to the label's present text, which may be a
  // translation into the previous language.
  const std::string value = KeyValue(_sourceKey, std::string_view(_sourceText));
  if (!value.empty()) SetText(value);
}

void Localization::OnEnable() {
  // Comes before the early return below, because OnDisable unsubscribes each time and a label
  // enabled again must still hear of changes.
  OnLanguageChanged().Subscribe(engine::Delegate<void()>::Bind(this, &Localization::Retranslate));
  if (alreadyLoaded) return;
  if (!HasTextField()) {
    Debug::LogWarning("Localization: No TextField found:  in <" + gameObject().Name() + ">");
    // Leaves alreadyLoaded false, so the next enabling tries again.
    return;
  }
  const std::string current = Text();
  if (!Key.empty() || !current.empty()) {
    // The label's own text is the default, so a missing entry leaves the label as it was.
    const std::string& key = Key.empty() ? current : Key;
    // Kept before SetText overwrites the label. With no Key, a label reading "Play" uses "Play" as
    // both key and default.
    _sourceKey = key;
    _sourceText = current;
    const std::string value = KeyValue(key, std::string_view(current));
    // Empty only when the lookup gave nothing and the label was blank as well, since its own text
    // is the default.
    if (!value.empty()) {
      SetText(value);
    } else {
      Debug::LogWarning("Localization: No key <" + key + "> defined or found.");
    }
  } else {
    Debug::LogWarning("Localization: No key or text defined or found in <" + gameObject().Name() +
                      ">");
  }
  alreadyLoaded = true;
}

// Reads the first kind of text field present, in this order, whereas SetText writes to each kind
// present.
std::string Localization::Text() const {
  if (const auto* label = GetComponent<engine::TextLabel>()) return label->Text();
  if (const auto* mesh = GetComponent<engine::TextMesh3D>()) return mesh->Text();
  if (const auto* ui = GetComponent<engine::UIText>()) return ui->Text();
  return {};
}

void Localization::SetText(std::string_view value) {
  std::string styled;
  // The style is applied on every write, so translations get it too, while _sourceText keeps the
  // original letters.
  switch (ForceStyle) {
    case Style::Uppercase:
      styled = Utf8ToUpper(value);
      break;
    case Style::Lowercase:
      styled = Utf8ToLower(value);
      break;
    case Style::None:
      styled = std::string(value);
      break;
  }
  if (auto* label = GetComponent<engine::TextLabel>()) label->SetText(styled);
  if (auto* mesh = GetComponent<engine::TextMesh3D>()) mesh->SetText(styled);
  if (auto* ui = GetComponent<engine::UIText>()) ui->SetText(styled);
}

// Must name the same kinds of field as Text and SetText, or OnEnable would turn away a label they
// can handle.
bool Localization::HasTextField() const {
  return GetComponent<engine::TextLabel>() || GetComponent<engine::TextMesh3D>() ||
         GetComponent<engine::UIText>();
}
