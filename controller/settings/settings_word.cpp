/*
 * Writes a label's words once and, for words with a key, adds a component that rewrites them on
 * each language change while enabled.
 */
#include "controller/settings/settings_word.h"

#include <utility>

#include "engine/core/game_object.h"

namespace {
using Changed = engine::Delegate<void()>;
}  // namespace

void SettingsWord::OnEnable() {
  SettingsTexts::OnChanged().Subscribe(Changed::Bind(this, &SettingsWord::Refresh));
  Refresh();
}

void SettingsWord::OnDisable() {
  SettingsTexts::OnChanged().Unsubscribe(Changed::Bind(this, &SettingsWord::Refresh));
}

void SettingsWord::Refresh() {
  if (engine::TextLabel* shown = label.Get()) shown->SetText(before + words.Text() + after);
}

void SettingsWord::Keep(engine::TextLabel& label, const SettingsWords& words, std::string before,
                        std::string after) {
  label.SetText(before + words.Text() + after);
  if (words.key.empty()) return;
  // If OnEnable runs inside AddComponent, `label` is still unset and Refresh does nothing; the
  // text is already written above.
  auto& word = label.gameObject().AddComponent<SettingsWord>();
  word.label = label;
  word.words = words;
  word.before = std::move(before);
  word.after = std::move(after);
}
