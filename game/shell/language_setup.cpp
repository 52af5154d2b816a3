/*
 * Fills the language dropdown and applies the player's pick in a later step. Picked just notes the
 * choice, and Update passes it to LanguageChoice::Choose. The language change then comes back
 * through Relabel, which fills the list again.
 */
#include "game/shell/language_setup.h"

#include <algorithm>

#include "controller/settings/settings_texts.h"
#include "game/localization/language_choice.h"
#include "game/localization/localization.h"

namespace {
using PickedListener = engine::Delegate<void(int)>;
using Changed = engine::Delegate<void()>;
}  // namespace

void LanguageSetup::OnEnable() {
  dropdown->OnValueChanged().AddListener(PickedListener::Bind(this, &LanguageSetup::Picked));
  // The word for "System" is in the language shown.
  Localization::OnLanguageChanged().Subscribe(Changed::Bind(this, &LanguageSetup::Relabel));
}

void LanguageSetup::OnDisable() {
  if (engine::Dropdown* list = dropdown.Get()) {
    list->OnValueChanged().RemoveListener(PickedListener::Bind(this, &LanguageSetup::Picked));
  }
  Localization::OnLanguageChanged().Unsubscribe(Changed::Bind(this, &LanguageSetup::Relabel));
}

void LanguageSetup::Relabel() {
  Fill();
  // The panel's and the pause menu's words follow.
  SettingsTexts::Changed();
}

void LanguageSetup::Start() {
  Fill();
}

void LanguageSetup::Fill() {
  // Both lists grow in step, so a dropdown index is also an index into _choices.
  _choices = {LanguageChoice::kSystem};
  std::vector<std::string> shown{Localization::KeyValue("settings_language_system", "System")};
  for (const std::string& language : Localization::Languages()) {
    _choices.push_back(language);
    shown.push_back(LanguageChoice::OwnName(language));
  }
  const std::string saved = LanguageChoice::Saved();
  const auto at = std::find(_choices.begin(), _choices.end(), saved);
  engine::Dropdown& list = *dropdown;
  list.ClearOptions();
  list.AddOptions(shown);
  // A saved language missing from the table falls back to index 0, the system entry. Setting the
  // value without notice keeps a refill from counting as a pick.
  list.SetValueWithoutNotify(at == _choices.end() ? 0 : static_cast<int>(at - _choices.begin()));
  list.RefreshShownValue();
}

void LanguageSetup::Picked(int index) {
  if (index < 0 || index >= static_cast<int>(_choices.size())) return;
  _picked = _choices[static_cast<std::size_t>(index)];
}

void LanguageSetup::Update() {
  if (_picked.empty()) return;
  // An empty _picked means nothing is waiting. It is emptied before Choose runs, so one pick is
  // applied once.
  const std::string choice = std::move(_picked);
  _picked.clear();
  // The change notice fills the list again, in the new language.
  LanguageChoice::Choose(choice);
}
