#pragma once

#include <string>

#include "controller/settings/settings_texts.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"

// Keeps a label's words in the game's language: written when enabled, and again whenever the
// language changes while it is (SettingsTexts::OnChanged). `before` and `after` wrap the words
// (a bold title's tags).
class SettingsWord : public engine::ScriptBehaviour {
 public:
  // Set by the builder.
  engine::Ref<engine::TextLabel> label;
  SettingsWords words{""};
  std::string before;
  std::string after;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

  // Labels `label` with `words`, and keeps it so when they have a key.
  static void Keep(engine::TextLabel& label, const SettingsWords& words, std::string before = {},
                   std::string after = {});
};
